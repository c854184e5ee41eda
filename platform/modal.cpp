#include "platform/modal.h"
#include "platform/backend.h"

void showModal(QWidget* window, QWidget* owner)
{
    platform().showModal(window, owner);
}
