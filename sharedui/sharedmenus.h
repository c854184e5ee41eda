#pragma once
// The Edit, View and Help commands every window shares: clipboard commands on
// the focused text field, the checked View item, context help, the product's
// web pages and mailboxes, About and Preferences.

#include <QString>

class QMenuBar;
class QWidget;

// Clipboard commands on the focused control of the active window. A control
// without a text selection is left alone; a read-only one is not changed.
void editCut();
void editCopy();
void editPaste();

// Paste follows the clipboard; the View item of the window's own module is
// the checked one (chosen by the window's objectName).
void updateWindowMenus(QWidget* window);

// Addresses of the product web site and its mailboxes.
QString productWebAddress(const QString& path = QStringLiteral("/"));
QString onlineManualAddress();
QString checkForUpdatesAddress();
QString recipeDownloadsAddress();
QString salesMailbox();
QString supportMailbox();

void openUrl(const QString& address);
void openOnlineManual();
void checkForUpdates();
void openRecipeDownloads();
void openProductWebSite();
void mailSales();
void mailSupport();

void showAbout();
// Opens the help window on the page of the tab in view (the "helpContextId"
// property of the innermost tab control shown in the focused window),
// wherever the focus is; in a window without one, on the id of the focused
// control, else of its window. No id found opens the contents page.
void showContextHelp();
// Opens the preferences window modally on "Chef Information", "Recipe
// Categories" or "Store Locations"; returns when it has closed.
void showPreferences(const QString& tabName);

// Wires the shared items found by objectName in `window` (mnuCut, mnuCopy,
// mnuPaste, mnuPreferences, mnuView*, mnuZLHelp, mnuCheckForUpdates,
// mnuGetNewRecipes, mnuZLWeb, mnuLinkManual, mnuAbout) to their commands, and
// runs updateWindowMenus each time the window becomes active. The main
// window's View items are its own and are left alone. Safe to call twice.
// From then on F1 opens context help in every window, dialogs included.
void wireSharedMenus(QWidget* window);

// Captions that differ between windows: the editors caption their help item
// without an access key, the ingredient editor also its manual item.
struct SharedMenuCaptions {
    QString help = QStringLiteral("Zestrel &Help");
    QString manual = QStringLiteral("Online &Manual");
};

// For windows built without these menus in their form: appends Edit, View
// and Help with the shared items to the menu bar and wires them.
void addSharedMenus(QMenuBar* bar, QWidget* window, const SharedMenuCaptions& captions = {});
