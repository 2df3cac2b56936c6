#include "msgbox.h"

#include <QApplication>
#include <QMessageBox>

namespace fw {

namespace {
MsgBoxHandler g_handler;
}

void MsgBox(const std::string& text) {
  if (g_handler) {
    g_handler(text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.exec();
}

MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler) {
  auto previous = std::move(g_handler);
  g_handler = std::move(handler);
  return previous;
}

}  // namespace fw
