#pragma once
// What the menu windows reach outside their own folder: the main window's
// references and openers, the shared menu commands, and the neighbouring
// windows that are not part of the program yet.

#include <QString>

class QMainWindow;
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

// Report printing (the Print commands) and the preferences window.
bool reportsAvailable();
bool preferencesAvailable();
void showPreferences(const QString& page);

// Wires Cut, Copy, Paste and the View menu of a module window; commands of
// windows that are not part of the program yet stay disabled.
void wireSharedMenus(QMainWindow* window);
// On activation: View > Menus checked, Paste follows the clipboard.
void updateWindowMenus(QMainWindow* window);

} // namespace menulinks
