#pragma once

#include "settings/sheet/property_tree.h"
#include "settings/theme/theme_page_services.h"

#include <vector>

// The theme pages of the settings sheet, in page order: the theme files (made when first shown), then
// the log views, the input bar, the server tree, the user list and the event formats (made with the
// sheet, so each applies its copy on OK). The services must outlive the sheet.
std::vector<CSheetPage> MakeThemeSheetPages(CThemePageServices& services);
