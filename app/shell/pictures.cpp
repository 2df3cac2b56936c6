/*
 * A lazy cache with one slot per picture: each accessor passes its own slot and name to Open,
 * which reuses a picture once it has been opened and otherwise opens it from the app again.
 * ReleasePictures empties every slot.
 */
#include "shell/pictures.h"

namespace {

struct CachedPicture {
  bool tried = false;
  fw::Ref<fw::Picture> picture;
};

CachedPicture g_soll_result, g_pcie_bandwidth, g_radeon_logo, g_logo_geforce, g_pciegen3vsgen4;

fw::Ref<fw::Picture> Open(CachedPicture& cache, const char* name) {
  // Only a success is kept: a Nil result leaves tried set, and the next call opens the picture
  // again.
  if (cache.tried && cache.picture) return cache.picture;
  if (!cache.tried) {
    cache.tried = true;
    cache.picture = nullptr;
  }
  cache.picture = fw::Picture::OpenFromApp(name);
  return cache.picture;
}

}  // namespace

fw::Ref<fw::Picture> Soll_Result() { return Open(g_soll_result, "Soll_Result"); }
fw::Ref<fw::Picture> PCIeBandwidth() { return Open(g_pcie_bandwidth, "PCIeBandwidth"); }
fw::Ref<fw::Picture> RadeonLogo() { return Open(g_radeon_logo, "RadeonLogo"); }
fw::Ref<fw::Picture> logo_geforce() { return Open(g_logo_geforce, "logo_geforce.jpg"); }
fw::Ref<fw::Picture> pciegen3vsgen4() { return Open(g_pciegen3vsgen4, "pciegen3vsgen4"); }

void ReleasePictures() {
  for (CachedPicture* c : {&g_soll_result, &g_pcie_bandwidth, &g_radeon_logo, &g_logo_geforce, &g_pciegen3vsgen4})
    *c = CachedPicture{};
}
