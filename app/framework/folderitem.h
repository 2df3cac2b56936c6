#pragma once
// A file-system item: a file or folder, by its absolute path, whether or not it exists on disk.
#include <string>

#include "ref.h"

namespace fw {

class FolderItem {
 public:
  // The item of `path`; a relative path is taken from the current working directory.
  explicit FolderItem(const std::string& path);

  // The folder that holds the item; Nil for the root.
  Ref<FolderItem> Parent() const;

  // The item named `name` inside this folder, whether or not it exists. With `followAlias` a symbolic
  // link is followed to what it points at (a broken link stays the link's own item). Nil for a name
  // that is no single item name (empty, ".", "..", or holding a '/').
  Ref<FolderItem> Child(const std::string& name, bool followAlias) const;

  // Whether something exists at the path (a broken link: no).
  bool Exists() const;

  // The path quoted for a POSIX shell: one word whatever it holds (blanks, quotes, semicolons, '$',
  // back-quotes), and nothing in it runs.
  std::string ShellPath() const;

  std::string NativePath() const { return path_; }
  std::string Name() const;

 private:
  std::string path_;
};

// The item of the running program's executable file. Tests can put another path in its place.
Ref<FolderItem> ExecutableFile();
void SetExecutablePathForTest(const std::string& path);  // empty: the real executable again

}  // namespace fw
