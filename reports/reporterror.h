#pragma once
// The message for a database failure while a report is prepared, previewed,
// printed or exported: the numbered error box, with the failure's own text.

class DataError;

void showReportError(const DataError& error);
