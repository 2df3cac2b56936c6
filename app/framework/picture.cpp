#include "picture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include "runtime.h"

namespace fw {

namespace {
PictureOpenObserver g_observer;
}

std::string AppResourcesFolderPath() {
  const QFileInfo exe(QString::fromStdString(RuntimeExecutablePath()));
  return QDir::cleanPath(exe.absolutePath() + QStringLiteral("/../Resources")).toStdString();
}

Ref<Picture> Picture::OpenFromApp(const std::string& name) {
  if (g_observer) g_observer(name);
  if (name.empty() || name.find('/') != std::string::npos) return nullptr;
  QImageReader reader(QString::fromStdString(AppResourcesFolderPath() + "/" + name));
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  if (image.isNull()) return nullptr;
  return Ref<Picture>::Make(std::move(image));
}

PictureOpenObserver SetPictureOpenObserver(PictureOpenObserver observer) {
  auto previous = std::move(g_observer);
  g_observer = std::move(observer);
  return previous;
}

}  // namespace fw
