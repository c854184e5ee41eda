#pragma once
// The program's pictures, drawn rather than shipped: the product picture of the
// start-up, main and welcome windows and the side-bar button pictures.

#include <QIcon>
#include <QPixmap>

QPixmap productPicture(int size);

enum class ModulePicture { Customers, Ingredients, Menus, Recipes };
QIcon modulePicture(ModulePicture which);

// The coloured strip along a module window's left edge, its caption written
// upwards: blue for the customer and recipe windows, red for menu planning.
enum class SideBarColour { Blue, Red };
QPixmap sideBarPicture(int height, const QString& caption, SideBarColour colour = SideBarColour::Blue);
