#include "msgbox.h"

#include <QApplication>
#include <QEventLoop>
#include <QMainWindow>
#include <QMessageBox>

#include "runtime.h"

namespace fw {

namespace {

MsgBoxHandler g_handler;

// The box stands over the program's window when one is shown.
QWidget* BoxParent() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(w) != nullptr && w->isVisible()) return w;
  return nullptr;
}

}  // namespace

void MsgBox(const std::string& text) {
  if (QuitRequested()) return;
  if (g_handler) {
    g_handler(text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QString::fromStdString(text), QMessageBox::Ok,
                  BoxParent());
  box.setWindowModality(Qt::NonModal);
  // A quit leaves every running event loop, this one included.
  QEventLoop wait;
  QObject::connect(&box, &QDialog::finished, &wait, &QEventLoop::quit);
  box.show();
  box.raise();
  box.activateWindow();
  wait.exec();
}

MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler) {
  auto previous = std::move(g_handler);
  g_handler = std::move(handler);
  return previous;
}

}  // namespace fw
