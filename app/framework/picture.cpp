/*
 * Finds and loads pictures from the Resources folder beside the executable's folder, and reports
 * each request to an observer that tests can install.
 */
#include "picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "folderitem.h"

namespace fw {

namespace {
PictureOpenObserver g_observer;
}

std::string AppResourcesFolderPath() {
  auto executable = ExecutableFile();
  if (!executable) return {};
  const QFileInfo exe(QString::fromStdString(executable->NativePath()));
  // An executable at "/x/App/MacOS/app" gives "/x/App/Resources"; cleanPath folds the "..".
  return QDir::cleanPath(exe.absolutePath() + QStringLiteral("/../Resources")).toStdString();
}

Ref<Picture> Picture::OpenFromApp(const std::string& name) {
  // The observer hears the name before it is checked, so rejected names are reported too.
  if (g_observer) g_observer(name);
  // A '/' would let the name reach outside the Resources folder.
  if (name.empty() || name.find('/') != std::string::npos) return nullptr;
  const std::string folder = AppResourcesFolderPath();
  if (folder.empty()) return nullptr;
  // Through a file of exactly that name: given a name, the reader would also try it with suffixes.
  QFile file(QString::fromStdString(folder + "/" + name));
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  QImageReader reader(&file);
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
