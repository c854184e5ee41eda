#pragma once
// Opens the customer editor on a record: the main window's customerDetail.

#include <QString>

class RecordSet;
class frmCustDetail;

// sCommand "new" or "edit" on iEditID, positioning rsNav (when given) on it
// for First/Previous/Next/Last; shows the editor without blocking. An editor
// already open only comes to the front, holding what it holds.
void openCustomerDetail(const QString& sCommand, qint32 iEditID, RecordSet* rsNav);
// What openCustomerDetail does to a window it creates.
void prepareCustomerDetail(frmCustDetail* detail, const QString& command, qint32 id, RecordSet* rsNav);
