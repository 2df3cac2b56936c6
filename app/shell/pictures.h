#pragma once
// The pictures that ship in the bundle's Resources folder. Each accessor opens its picture at the
// first call and hands out the same object after; when it could not be opened it gives Nil and
// tries again at the next call.
#include "picture.h"
#include "ref.h"

fw::Ref<fw::Picture> Soll_Result();     // "Soll_Result": behind the frame rate
fw::Ref<fw::Picture> PCIeBandwidth();   // "PCIeBandwidth": above the host transfer rates
fw::Ref<fw::Picture> RadeonLogo();      // "RadeonLogo": the red vendor logo
fw::Ref<fw::Picture> logo_geforce();    // "logo_geforce.jpg": the green vendor logo
fw::Ref<fw::Picture> pciegen3vsgen4();  // "pciegen3vsgen4": the scale behind the bandwidth bar

// Forgets every opened picture (end of the program, or between tests).
void ReleasePictures();
