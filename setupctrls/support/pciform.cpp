/*
 * Builds the card-list window: a read-only bold memo above a Close button that Esc clicks and
 * Enter presses while it has the focus. The window is sized to its controls, the memo stretches
 * with it and the button follows the bottom edge, and closing it only hides it.
 */
#include "pciform.h"

#include "anchors.h"
#include "fonts.h"
#include "formlayout.h"
#include "vcl.h"

TPCIForm::TPCIForm(QWidget *owner, const QString &cardName)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("PCIForm"));
    setWindowTitle(cardName + QStringLiteral(" Cards installed"));

    PCIMemo = new QPlainTextEdit(this);
    PCIMemo->setObjectName(QStringLiteral("PCIMemo"));
    PCIMemo->setGeometry(8, 8, 305, 89);
    PCIMemo->setFont(DesignFont(QStringLiteral("Tahoma"), 10, true));
    PCIMemo->setReadOnly(true);
    PCIMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Centred on the default outer width, then moved with the memo when FitToControls shifts the
    // controls to the client origin.
    CloseButton->setGeometry((NEW_WINDOW_OUTER_SIZE.width() - CLOSE_BUTTON_WIDTH) / 2, 105,
                             CLOSE_BUTTON_WIDTH, BUTTON_HEIGHT);
    ClickOnKeys(CloseButton, {QKeySequence(Qt::Key_Escape)});
    CloseButton->setAutoDefault(true); // Enter presses it while it has the focus
    QWidget::setTabOrder(CloseButton, PCIMemo);
    CloseButton->setFocus();

    FitToControls(this);
    // Anchors are set after the fit, so they hold the fitted positions.
    SetAnchors(PCIMemo, AllAnchors);
    SetAnchors(CloseButton, TAnchors(akBottom));

    // Closed, the window is only hidden: it keeps its native window for the next showing.
    Vcl::HideOnClose(this);
}
