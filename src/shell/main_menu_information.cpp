/*
 * Shows the help index and the picture gallery screens, each fetched from the app by its type.
 */
#include "shell/main_menu_information.h"

#include "shell/form22_help_index.h"
#include "shell/form29_picture_gallery.h"

namespace tmm::shell {

void ShowHelpIndex(ui::App& app) {
    app.form<Form22>().Show();
}

void ShowPictureGallery(ui::App& app) {
    app.form<Form29>().Show();
}

}  // namespace tmm::shell
