/*
 * Turns path strings into FolderItem values and derives related items from them. The constructor
 * makes a path absolute when it can, normalises it and strips trailing slashes, so Parent, Child
 * and Name can split on the last '/'. ExecutableFile reads the program's path from /proc unless a
 * test path is stored.
 */
#include "folderitem.h"

#include <filesystem>
#include <system_error>

namespace fw {

namespace fs = std::filesystem;

namespace {

// A function-local static, so it exists on first use; an empty string means no override.
std::string& ExecutableOverride() {
  static std::string path;
  return path;
}

}  // namespace

FolderItem::FolderItem(const std::string& path) {
  fs::path p(path);
  std::error_code ec;
  if (p.is_relative()) {
    const fs::path abs = fs::absolute(p, ec);
    // If absolute() fails, the relative path is kept and only normalised.
    if (!ec) p = abs;
  }
  // Resolves "." and ".." as text without touching the disk, so "/a/b/../c" becomes "/a/c" even
  // when b is a link.
  p = p.lexically_normal();
  std::string s = p.string();
  // "/a/b/" names the same item as "/a/b"; keep the root's own slash.
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  path_ = s;
}

Ref<FolderItem> FolderItem::Parent() const {
  if (path_.empty() || path_ == "/") return nullptr;
  const std::size_t slash = path_.rfind('/');
  if (slash == std::string::npos) return nullptr;
  // A path such as "/a" has its only slash at 0, so its parent is the root "/" rather than an
  // empty path.
  return Ref<FolderItem>::Make(slash == 0 ? std::string("/") : path_.substr(0, slash));
}

Ref<FolderItem> FolderItem::Child(const std::string& name, bool followAlias) const {
  // Such names would reach outside this folder or name it again.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return nullptr;
  std::string child = path_ == "/" ? "/" + name : path_ + "/" + name;
  if (followAlias) {
    std::error_code ec;
    // With the error code, a missing child reads as no link and keeps its joined path; if
    // canonical fails, as on a broken link, the link's own path is kept.
    if (fs::is_symlink(fs::symlink_status(child, ec))) {
      const fs::path target = fs::canonical(child, ec);
      if (!ec) child = target.string();
    }
  }
  return Ref<FolderItem>::Make(child);
}

bool FolderItem::Exists() const {
  std::error_code ec;
  return fs::exists(fs::status(path_, ec));
}

std::string FolderItem::ShellPath() const {
  // Inside single quotes a POSIX shell takes every byte literally; a single quote itself is written
  // as: end quote, escaped quote, new quote.
  std::string out = "'";
  for (char c : path_) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  out += "'";
  return out;
}

std::string FolderItem::Name() const {
  const std::size_t slash = path_.rfind('/');
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

Ref<FolderItem> ExecutableFile() {
  if (!ExecutableOverride().empty()) return Ref<FolderItem>::Make(ExecutableOverride());
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // With no readable link the executable is unknown, so callers get Nil.
  if (ec) return nullptr;
  return Ref<FolderItem>::Make(self.string());
}

void SetExecutablePathForTest(const std::string& path) { ExecutableOverride() = path; }

}  // namespace fw
