/*
 * Builds a window's Qt menu bar from the MenuBar's direct entries, each becoming one Qt menu that
 * the entry fills itself.
 */
#include "MenuBar.h"

#include "ClassRegistry.h"

#include <QMenu>
#include <QMenuBar>

namespace routerip::fw {

const ClassInfo& MenuBar::StaticClass()
{
    static const ClassInfo info{.name = "MenuBar", .base = &MenuItem::StaticClass(), .factory = &Make<MenuBar>};
    return MakeKnown(info);
}

void MenuBar::Populate(QMenuBar& bar)
{
    // Clearing first lets a repeated call rebuild the bar instead of appending duplicate menus.
    bar.clear();
    for (std::int32_t i = 0; i < Count(); ++i) {
        Ref<MenuItem> menu = Item(i);
        menu->PopulateMenu(*bar.addMenu(QString::fromStdString(menu->Text())));
    }
}

} // namespace routerip::fw
