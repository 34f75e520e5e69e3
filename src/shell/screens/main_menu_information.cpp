/*
 * Two openers that get the help index or picture gallery form from the app and show it.
 */
#include "shell/screens/main_menu_information.h"

#include "shell/screens/form22_help_index.h"
#include "shell/screens/form29_picture_gallery.h"

namespace tmm::shell {

void ShowHelpIndex(ui::App& app) {
    app.form<Form22>().Show();
}

void ShowPictureGallery(ui::App& app) {
    app.form<Form29>().Show();
}

}  // namespace tmm::shell
