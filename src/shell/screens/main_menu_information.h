#pragma once
// What the main menu calls for its information screens:
//   Help > Help (`vmetrichelp`)         ShowHelpIndex
//   Quorvel's Stuff (`Command17`)       ShowPictureGallery
//   Bearing Training (`Command2`)       BearingTraining_Click
//   Bearing Types (`Bearingtypes`)      a BearingTypesMenu member built on that menu
#include "shell/screens/bearing_types_menu.h"
#include "ui/app.h"

namespace tmm::shell {

// Loads the help index if needed and shows it.
void ShowHelpIndex(ui::App& app);
// Loads the picture gallery if needed and shows it; it opens on its START.JPG.
void ShowPictureGallery(ui::App& app);

}  // namespace tmm::shell
