#pragma once
// Opens the customer editor on a record: the main window's customerDetail.

#include <QString>

class RecordSet;
class frmCustDetail;

// sCommand "new" or "edit" on iEditID, positioning rsNav (when given) on it
// for First/Previous/Next/Last; shows the editor without blocking.
void openCustomerDetail(const QString& sCommand, qint32 iEditID, RecordSet* rsNav);
// What openCustomerDetail does to a window it creates or reuses.
void prepareCustomerDetail(frmCustDetail* detail, const QString& command, qint32 id, RecordSet* rsNav);
