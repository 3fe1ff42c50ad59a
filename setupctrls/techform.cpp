#include "techform.h"

#include "vcl.h"

TTechForm::TTechForm(QWidget *owner) : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    // Closed, the window is only hidden: it keeps its native window for the next showing.
    Vcl::HideOnClose(this);
}
