/*
 * Lays out the technical-support window: a read-only, word-wrapped memo holding the support text,
 * above a Close button that Esc presses and that takes the first focus.
 */
#include "techform.h"

#include "anchors.h"
#include "formlayout.h"
#include "vcl.h"

TTechForm::TTechForm(QWidget *owner, const QString &supportText)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TechForm"));
    setWindowTitle(QStringLiteral("Technical Support"));

    TechMemo = new QPlainTextEdit(this);
    TechMemo->setObjectName(QStringLiteral("TechMemo"));
    // Positions are in design pixels; FitToControls sizes the window around them before any anchor
    // is set.
    TechMemo->setGeometry(8, 8, 305, 89);
    TechMemo->setReadOnly(true);
    TechMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TechMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    TechMemo->setPlainText(supportText);

    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setGeometry(165, 105, CLOSE_BUTTON_WIDTH, BUTTON_HEIGHT);
    ClickOnKeys(CloseButton, {QKeySequence(Qt::Key_Escape)});
    CloseButton->setAutoDefault(true); // Enter presses it while it has the focus
    QWidget::setTabOrder(CloseButton, TechMemo);
    CloseButton->setFocus();

    FitToControls(this);
    SetAnchors(TechMemo, AllAnchors);
    // Centred horizontally once the fitted width is known, then anchored to the bottom edge.
    CloseButton->move((width() - CLOSE_BUTTON_WIDTH) / 2, CloseButton->y());
    SetAnchors(CloseButton, TAnchors(akBottom));

    // Closed, the window is only hidden: it keeps its native window for the next showing.
    Vcl::HideOnClose(this);
}
