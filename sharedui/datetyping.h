#pragma once
// Whole dates typed into a date box with their separators.

class QDateTimeEdit;

// A date box moves on to the next part of the date by itself once a part is
// complete ("01" for the day, "3" for the month); a separator typed right
// after belongs to the part just completed and is passed over, where the box
// would take it as a move past the next part. So "01.03.2027" and "3/1/2027"
// are read as typed, as are "1.3.2027" and "03/01/2027", also when typed
// over the whole text selected.
void takeTypedDates(QDateTimeEdit* box);
