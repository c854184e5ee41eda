#pragma once
// What the menu windows reach outside their own folder: the main window's
// references and openers, the shared menu commands and the report chooser.

#include <QString>

class QMainWindow;
class QWidget;
class RecordSet;
class frmMenu;
class frmMenuList;

namespace menulinks {

// The main window's fMenuList and fMenu (stand-ins when it is not open).
frmMenuList* menuListWindow();
void setMenuListWindow(frmMenuList* w);
frmMenu* menuWindow();
void setMenuWindow(frmMenu* w);

// The main window's MenuDetail.
void openMenuDetail(const QString& command, qint32 id, RecordSet* rsNav);

// The Print commands: the report chooser on the menus section with the
// selected MenuIDs joined by ",".
bool reportsAvailable();
void printMenus(QWidget* caller, const QString& menuIds);
// The preferences window on a page ("Chef Information", "Store Locations").
bool preferencesAvailable();
void showPreferences(const QString& page);

// Wires the shared Edit, View and Help commands of a module window.
void wireSharedMenus(QMainWindow* window);
// On activation: View > Menus checked, Paste follows the clipboard.
void updateWindowMenus(QMainWindow* window);

} // namespace menulinks
