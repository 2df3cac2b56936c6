// File-system items: the way from the executable to the bundle's Resources folder, and shell paths.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "commandshell.h"
#include "folderitem.h"
#include "seam_guard.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary folder, and the seam guard puts back the executable path that
// some tests set through SetExecutablePathForTest.
class FolderItemTest : public ::testing::Test {
 protected:
  // With an empty path every root_ / name below would be relative to the working folder, so the
  // test stops before touching the file system.
  void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }
  test_support::SeamGuard seams_;
  const test_support::TempDir dir_{"fi-test"};
  const fs::path root_ = dir_.Path();
};

TEST_F(FolderItemTest, ParentAndChildLeadFromTheExecutableToResources) {
  // A bundle layout: from the executable, Parent gives MacOS, Parent again gives Contents, and
  // Child gives Resources.
  const fs::path exe = root_ / "Corvane.app/Contents/MacOS/Corvane";
  fs::create_directories(exe.parent_path());
  fs::create_directories(root_ / "Corvane.app/Contents/Resources");
  std::ofstream(exe) << "x";
  fw::SetExecutablePathForTest(exe.string());

  const auto res = fw::ExecutableFile()->Parent()->Parent()->Child("Resources", true);
  EXPECT_EQ(res->NativePath(), (root_ / "Corvane.app/Contents/Resources").string());
  EXPECT_TRUE(res->Exists());
  // A child that is not there is still an item; only Exists tells.
  const auto tool = res->Child("devscout", true);
  ASSERT_FALSE(tool.IsNil());
  EXPECT_EQ(tool->Name(), "devscout");
  EXPECT_FALSE(tool->Exists());
}

TEST_F(FolderItemTest, TheRealExecutableIsFound) {
  const auto exe = fw::ExecutableFile();
  ASSERT_FALSE(exe.IsNil());
  EXPECT_TRUE(exe->Exists());
  EXPECT_EQ(exe->Name(), "run_folderitem_test");
}

TEST_F(FolderItemTest, ParentEndsAtTheRoot) {
  struct Case {
    std::string path, parent;  // "" : Nil
  } cases[] = {
      {"/a/b/c", "/a/b"}, {"/a/b/", "/a"}, {"/a", "/"}, {"/", ""}, {"/a/./b/../c", "/a"},
  };
  // Parent works on the normalised path: the trailing separator of "/a/b/" is dropped so its
  // parent is "/a", "/a/./b/../c" resolves to "/a/c", and "/" has no parent.
  for (const auto& c : cases) {
    const auto p = fw::FolderItem(c.path).Parent();
    if (c.parent.empty())
      EXPECT_TRUE(p.IsNil()) << c.path;
    else
      EXPECT_EQ(p->NativePath(), c.parent) << c.path;
  }
  // The way to the resources folder from an executable at the root gives Nil, and its use raises.
  fw::SetExecutablePathForTest("/Corvane");
  // Parent of "/Corvane" is "/", the next Parent is Nil, and calling Child through that Nil is
  // what throws.
  EXPECT_THROW(fw::ExecutableFile()->Parent()->Parent()->Child("Resources", true), fw::NilObjectException);
}

TEST_F(FolderItemTest, ChildFollowsLinksOnlyWithTheAliasFlag) {
  fs::create_directories(root_ / "real");
  std::ofstream(root_ / "real/tool") << "x";
  fs::create_directory_symlink(root_ / "real", root_ / "link");
  fs::create_symlink(root_ / "nowhere", root_ / "broken");
  const fw::FolderItem dir(root_.string());

  EXPECT_EQ(dir.Child("link", true)->NativePath(), (root_ / "real").string());
  EXPECT_EQ(dir.Child("link", false)->NativePath(), (root_ / "link").string());
  EXPECT_TRUE(dir.Child("link", true)->Child("tool", true)->Exists());
  // The alias flag does not help a link whose target is missing: the item keeps the link's own
  // path.
  const auto broken = dir.Child("broken", true);
  EXPECT_EQ(broken->NativePath(), (root_ / "broken").string());
  EXPECT_FALSE(broken->Exists());
  // Names that mean nothing, the folder itself, its parent or a deeper path give Nil, so Child
  // never leaves its folder.
  for (const char* bad : {"", ".", "..", "a/b"}) EXPECT_TRUE(dir.Child(bad, true).IsNil()) << bad;
}

// The shell path must reach "cd " as one word whatever the folder's name holds, and run nothing.
TEST_F(FolderItemTest, ShellPathIsOneInertWord) {
  const std::string names[] = {
      "plain",       "with blanks", "it's",      "semi;colon", "$(touch PWNED)", "`touch PWNED`", "a\"quote\"",
      "back\\slash", "star * glob", "new\nline", "'",          "-dash",
  };
  for (const std::string& name : names) {
    const fs::path dir = root_ / name;
    fs::create_directories(dir);
    const fw::FolderItem item(dir.string());
    fw::Shell sh;
    // pwd prints the folder the shell really entered, so an exact match shows the quoted name
    // arrived whole, newline and leading dash included.
    sh.Execute("cd " + item.ShellPath() + ";pwd");
    EXPECT_EQ(sh.Result(), dir.string() + "\n") << name;
    // Both folders are checked, since a command substitution would run in whichever folder the
    // shell was in at that moment.
    EXPECT_FALSE(fs::exists(root_ / "PWNED")) << name;
    EXPECT_FALSE(fs::exists(dir / "PWNED")) << name;
  }
}

}  // namespace
