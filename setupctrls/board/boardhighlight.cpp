#include "boardhighlight.h"

#include "boardimage.h"
#include "orientedpicture.h"
#include "popupform.h"
#include "radiopanel.h"
#include "ringcapture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

#include <iterator>
#include <utility>

namespace {

constexpr int DEFAULT_SIZE = 65;

// The ring's colour and the strengths of its normal, medium and bright images.
struct TRingStyle
{
    QColor Color;
    float Normal;
    float Medium;
    float Bright;
};

// By THighlightType: htOptions, htSettings, htCalibration.
const TRingStyle RING_STYLES[] = {
    {QColor(0x00, 0x00, 0xFF), 0.25f, 0.5f, 1.0f},
    {QColor(0xFF, 0xFF, 0x00), 0.5f, 0.75f, 1.0f},
    {QColor(0xFF, 0x00, 0x00), 0.5f, 0.75f, 1.0f},
};

bool IsBoardImage(const QObject *object)
{
    return object && object->metaObject() == &TBoardImage::staticMetaObject;
}

bool IsBoardHighlight(const QObject *object)
{
    return object && object->metaObject() == &TBoardHighlight::staticMetaObject;
}

// The visible rings with images that were painted before `ring` (earlier in the
// parent's child order) and overlap it: they lie beneath it.
QList<TRingLayer> RingsBeneath(const TBoardHighlight *ring)
{
    QList<TRingLayer> below;
    const QWidget *parent = ring->parentWidget();
    if (!parent)
        return below;
    for (QObject *child : parent->children()) {
        if (child == ring)
            break;
        auto *sibling = qobject_cast<TBoardHighlight *>(child);
        if (sibling && sibling->isVisible() && sibling->ImagesReady() &&
            sibling->geometry().intersects(ring->geometry()))
            below.append({sibling->geometry(), sibling->CurrentImage()});
    }
    return below;
}

} // namespace

TBoardHighlight::TBoardHighlight(QWidget *parent) : QWidget(parent)
{
    resize(DEFAULT_SIZE, DEFAULT_SIZE);
    FNormalImage = QImage(0, 0, QImage::Format_RGB32);
    FBrightImage = QImage(0, 0, QImage::Format_RGB32);
    FMediumImage = QImage(0, 0, QImage::Format_RGB32);
    // The member defaults are those of htSettings; the setter keeps them in step.
    FHighlightType = htOptions;
    SetHighlightType(htSettings);
    // Reached by Tab in the main window, not by a click: a click already pins.
    setFocusPolicy(Qt::TabFocus);
}

TBoardHighlight::~TBoardHighlight()
{
    // The menu entry outlives the highlight (the main window owns it): it must not
    // name a handler that is gone.
    if (FMenuEntry && TGroupMenu::HandlerOf(FMenuEntry) == this)
        TGroupMenu::ClearHandler(FMenuEntry);
    // The popup is a child widget and would be deleted after this object has become a
    // plain QWidget; deleting it here keeps its last activation reports away.
    if (FPopup) {
        disconnect(FPopup, nullptr, this, nullptr);
        delete FPopup;
        FPopup = nullptr;
    }
    delete FPopupAhead;
}

void TBoardHighlight::SetHighlightType(THighlightType value)
{
    if (value == FHighlightType)
        return;
    FHighlightType = value;
    if (std::size_t(value) < std::size(RING_STYLES)) {
        const TRingStyle &style = RING_STYLES[value];
        FRingColor = style.Color;
        FNormalLevel = style.Normal;
        FMediumLevel = style.Medium;
        FBrightLevel = style.Bright;
    }
    update();
}

void TBoardHighlight::SetTitle(const QString &value)
{
    if (value == FTitle)
        return;
    FTitle = value;
    FCaptionText = StripAmpersands(value);
    FIdentText = MakeIdentifier(value);
}

void TBoardHighlight::SetRadioPanel(TRadioPanel *panel)
{
    if (panel == FRadioPanel)
        return;
    if (!panel) {
        FRadioPanel = nullptr;
        return;
    }
    QWidget *parent = parentWidget();
    const bool designing = parent && Vcl::InDesignMode(parent);
    if (parent) {
        for (QObject *child : parent->children()) {
            if (child == this || !IsBoardHighlight(child))
                continue;
            auto *other = static_cast<TBoardHighlight *>(child);
            if (other->FRadioPanel != panel)
                continue;
            if (other->FTitle == FTitle && other->FHighlightType == FHighlightType)
                continue;
            if (designing) {
                QMessageBox box(QMessageBox::Critical, QString(),
                                panel->objectName() +
                                    QStringLiteral(" has already been assigned to ") +
                                    other->objectName() + QStringLiteral("."),
                                QMessageBox::Ok, parent->window());
                box.setWindowFlag(Qt::WindowStaysOnTopHint);
                box.exec();
            }
            return;
        }
    }
    FRadioPanel = panel;
    if (!designing)
        return;
    for (TBoardHighlight *other : LinkedHighlights()) {
        if (other == this || other->FRadioPanel == panel)
            continue;
        QMessageBox box(QMessageBox::Question, QString(),
                        objectName() +
                            QStringLiteral("'s RadioPanel property changed. Synchronize linked "
                                           "component ") +
                            other->objectName() + QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No, parent->window());
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        if (box.exec() == QMessageBox::Yes)
            other->AssignLinkedRadioPanel(panel);
    }
}

QWidget *TBoardHighlight::BoardImage() const
{
    QWidget *parent = parentWidget();
    return IsBoardImage(parent) ? parent : nullptr;
}

QList<TBoardHighlight *> TBoardHighlight::LinkedHighlights() const
{
    QList<TBoardHighlight *> linked;
    QWidget *board = BoardImage();
    if (!board) {
        linked.append(const_cast<TBoardHighlight *>(this));
        return linked;
    }
    bool selfSeen = false;
    for (QObject *child : board->children()) {
        // While a parent deletes its children, the ones already gone read as null.
        if (!child)
            continue;
        if (child == this) {
            selfSeen = true;
            linked.append(const_cast<TBoardHighlight *>(this));
            continue;
        }
        if (!IsBoardHighlight(child))
            continue;
        auto *other = static_cast<TBoardHighlight *>(child);
        if (other->FTitle == FTitle && other->FHighlightType == FHighlightType)
            linked.append(other);
    }
    if (!selfSeen)
        linked.prepend(const_cast<TBoardHighlight *>(this));
    return linked;
}

QList<QPointer<TBoardHighlight>> TBoardHighlight::LinkedGuarded() const
{
    const QList<TBoardHighlight *> linked = LinkedHighlights();
    return QList<QPointer<TBoardHighlight>>(linked.begin(), linked.end());
}

const QImage &TBoardHighlight::CurrentImage() const
{
    if (FLit && FPopupActive)
        return FBrightImage;
    if (FLit || FPopupActive)
        return FMediumImage;
    return FNormalImage;
}

void TBoardHighlight::PrepareImages()
{
    // Each image is the captured picture shaded on a copy of its own. The capture is
    // in device pixels (and carries their ratio), so the ring is shaded at the
    // screen's resolution.
    const QImage captured = CaptureBeneath(this, RingsBeneath(this));
    const int w = captured.width();
    const int h = captured.height();
    FNormalImage = captured;
    ShadeCircle(FNormalImage, w, h, false, FRingColor, FNormalLevel);
    FBrightImage = captured;
    ShadeCircle(FBrightImage, w, h, true, FRingColor, FBrightLevel);
    FMediumImage = captured;
    ShadeCircle(FMediumImage, w, h, false, FRingColor, FMediumLevel);
}

void TBoardHighlight::PrepareOnFirstPaint()
{
    PrepareImages();
    if (auto *board = static_cast<TBoardImage *>(BoardImage())) {
        FMenu = board->Menu();
        BuildMenuEntry();
    } else {
        FMenu = nullptr;
    }
    FImagesReady = true;
}

void TBoardHighlight::paintEvent(QPaintEvent *)
{
    // Capturing a parent that is not a board image renders it; its children (this
    // one among them) stay out of that, but guard against a nested paint anyway.
    if (FPreparing)
        return;
    FPreparing = true;
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done{FPreparing};
    if (Vcl::InDesignMode(this))
        PrepareImages();
    else if (!FImagesReady)
        PrepareOnFirstPaint();
    QPainter painter(this);
    painter.drawImage(0, 0, CurrentImage());
    if (ShowsFocusCue(this))
        DrawFocusFrame(painter, rect());
}

void TBoardHighlight::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void TBoardHighlight::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TBoardHighlight::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Press();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TBoardHighlight::Press()
{
    // As the menu entry does: the pointer's way in, a click, and out again.
    MouseEnter(0);
    Click();
    MouseLeave(0);
}

void TBoardHighlight::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    MouseEnter(0);
}

void TBoardHighlight::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    MouseLeave(0);
}

void TBoardHighlight::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FPressed = true;
    QWidget::mousePressEvent(event);
}

void TBoardHighlight::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = event->button() == Qt::LeftButton && FPressed &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        FPressed = false;
    QWidget::mouseReleaseEvent(event);
    if (click)
        Click();
}

void TBoardHighlight::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends press, release, press, double-click, release for a double click. The
    // old toolkit sent a click and a double-click, which is no second click: the
    // second press does not count. The base class would treat this as a press.
    if (event->button() == Qt::LeftButton)
        FPressed = false;
    event->accept();
}

void TBoardHighlight::MouseEnter(int wParam)
{
    if (FLit)
        return;
    FLit = true;
    update();
    if (FCreatePopup)
        ShowPopup();
    if (wParam == 1)
        return;
    // Synchronous: each linked ring has lit (and shown the group's popup if it owns
    // it) before the next one is told.
    for (const QPointer<TBoardHighlight> &other : LinkedGuarded()) {
        if (other && other != this)
            other->MouseEnter(1);
    }
}

void TBoardHighlight::MouseLeave(int wParam)
{
    if (!FLit)
        return;
    if (FPopup && !FPinned) {
        // The notification comes after the pointer moved: where it is now decides.
        if (FPopup->frameGeometry().contains(QCursor::pos())) {
            FPopup->SetEnteredByMouse(true);
            PinPopup();
        } else {
            FPopup->close();
        }
    }
    if (wParam == 1)
        return;
    for (const QPointer<TBoardHighlight> &other : LinkedGuarded()) {
        if (other && other != this)
            other->MouseLeave(1);
    }
}

void TBoardHighlight::Click()
{
    if (FOnClick)
        FOnClick(this);
    PinPopup();
}

void TBoardHighlight::SetPopupActive(bool active, bool passOn)
{
    FPopupActive = active;
    raise();
    update();
    if (!passOn || !BoardImage())
        return;
    QWidget *board = parentWidget();
    // Raising a highlight moves it to the end of the child list: the walk stays at
    // the same index afterwards and looks at one child fewer, so every linked
    // highlight is handled exactly once.
    qsizetype bound = board->children().size();
    qsizetype i = 0;
    while (i < bound) {
        QObject *child = board->children().at(i);
        if (child && child != this && IsBoardHighlight(child)) {
            auto *other = static_cast<TBoardHighlight *>(child);
            if (other->FTitle == FTitle && other->FHighlightType == FHighlightType) {
                other->SetPopupActive(active, false);
                --bound;
                continue;
            }
        }
        ++i;
    }
}

void TBoardHighlight::Unlight()
{
    FLit = false;
    update();
}

void TBoardHighlight::BuildMenuEntry()
{
    if (!FMenu)
        return;
    const TGroupMenu group = Group();
    QMenu *menu = group.Ensure();
    for (QAction *entry : menu->actions()) {
        if (entry->text() == FTitle)
            return;
    }
    if (FTitle.isEmpty())
        return;
    QAction *entry = group.AddEntry(menu, FTitle, MenuNameStem(FIdentText), this);
    connect(entry, &QAction::triggered, this, [this, entry] { MenuItemClick(entry); });
    FMenuEntry = entry;
}

void TBoardHighlight::SetMenuChecked(bool checked)
{
    // The entry's mark follows the pinned state, and so does what the rings report.
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.pressed = changed.checked = true;
        for (TBoardHighlight *h : LinkedHighlights()) {
            QAccessibleStateChangeEvent event(h, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
    if (!FMenu)
        return;
    if (QAction *entry = Group().FindEntry(FTitle))
        entry->setChecked(checked);
}
