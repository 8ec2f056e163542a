#pragma once
// The program's embedded pictures in the process's picture manager, once for
// the whole test program, as the program registers them at start-up.
//
//   void SetUp() override { guitest::registerProgramPicturesOnce(); ... }

#include "bitmapmanager.h"
#include "embeddedpictures.h"

#include <gtest/gtest.h>

namespace guitest {

inline void registerProgramPicturesOnce() {
  static const bool registered = [] {
    for (const orvanto::PictureSet* set : orvanto::embeddedPictureSets()) {
      orvanto::registerPictureSet(orvanto::BitmapManager::instance(), *set);
    }
    return true;
  }();
  ASSERT_TRUE(registered);
}

}  // namespace guitest
