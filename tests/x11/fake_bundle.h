#pragma once
// A bundle for the real Corvane whose tools the test writes itself: the built program and pictures, and
// the captured reports that the fake tools print.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace x11_test {

// Lays the bundle out under `root` ("bundle/Corvane.app/..."); returns its Resources folder.
inline std::filesystem::path LayOutFakeBundle(const std::filesystem::path& root,
                                              std::initializer_list<const char*> reports) {
  namespace fs = std::filesystem;
  const fs::path resources = root / "bundle/Corvane.app/Contents/Resources";
  fs::create_directories(root / "bundle/Corvane.app/Contents/MacOS");
  fs::create_directories(resources);
  const fs::path built = CORVANE_BUNDLE;
  fs::copy_file(built / "Contents/MacOS/Corvane", root / "bundle/Corvane.app/Contents/MacOS/Corvane");
  for (const char* picture : {"RadeonLogo", "logo_geforce.jpg", "Soll_Result", "PCIeBandwidth", "pciegen3vsgen4"})
    fs::copy_file(built / "Contents/Resources" / picture, resources / picture);
  for (const char* report : reports) fs::copy_file(fs::path(RUN_FIXTURES) / report, resources / report);
  return resources;
}

// A fake tool: a shell script that runs `body`.
inline void WriteTool(const std::filesystem::path& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

}  // namespace x11_test
