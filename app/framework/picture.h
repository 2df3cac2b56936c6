#pragma once
// A picture: pixels loaded from the application bundle and drawn as a canvas's backdrop.
#include <functional>
#include <string>

#include <QImage>

#include "ref.h"

namespace fw {

class Picture {
 public:
  explicit Picture(QImage image) : image_(std::move(image)) {}
  const QImage& Image() const { return image_; }
  std::int64_t Width() const { return image_.width(); }
  std::int64_t Height() const { return image_.height(); }

  // The picture shipped in the bundle's Resources folder under exactly that file name, or Nil when
  // there is none or it cannot be read. The format is recognised from the content, not the name.
  static Ref<Picture> OpenFromApp(const std::string& name);

 private:
  QImage image_;
};

// The bundle's Resources folder: the folder "Resources" beside the folder that holds the executable.
std::string AppResourcesFolderPath();

// Test seam: told the name of every picture OpenFromApp opens (whether or not it is found).
using PictureOpenObserver = std::function<void(const std::string& name)>;
PictureOpenObserver SetPictureOpenObserver(PictureOpenObserver observer);

}  // namespace fw
