#pragma once
// The ring of a hot spot on the card photograph: its three images (normal, medium
// and bright) shaded over what lies beneath it, the pointer and keyboard on it, and
// the rings it is linked with (the children of the same board image with the same
// title and kind), which light together. What lighting, clicking and leaving a ring
// opens, pins or closes is the business of the highlight built on it: the ring
// calls the hooks below at those moments and does nothing there itself.

#include "groupmenu.h"
#include "vcl.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

class THighlightRing : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool CreatePopup READ CreatePopup WRITE SetCreatePopup)
    Q_PROPERTY(THighlightType HighlightType READ HighlightType WRITE SetHighlightType)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)

public:
    explicit THighlightRing(QWidget *parent = nullptr);
    ~THighlightRing() override;

    bool CreatePopup() const { return FCreatePopup; }
    void SetCreatePopup(bool value) { FCreatePopup = value; }
    THighlightType HighlightType() const { return FHighlightType; }
    void SetHighlightType(THighlightType value);
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &value);

    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent handler) { FOnClick = std::move(handler); }

    // Pointer notifications; wParam 1 marks one passed on from a linked ring.
    void MouseEnter(int wParam);
    void MouseLeave(int wParam);
    // A click on the ring: OnClick, then the popup is pinned.
    void Click();
    // Space or Enter on a focused ring, or an assistive tool's Press: opens and pins
    // the popup as the ring's menu entry does.
    void Press();
    // The board image's guided tour starts at this ring: the pointer's way in, a
    // click and out again, so that the ring's popup opens, pinned, and stays.
    void StartTourHere(int wParam);
    void SetPopupActive(bool active, bool passOn);
    void Unlight();

    static QString StripAmpersands(const QString &text) { return ::StripAmpersands(text); }
    static QString MakeIdentifier(const QString &text) { return ::MakeIdentifier(text); }

    bool Lit() const { return FLit; }
    bool PopupActive() const { return FPopupActive; }
    bool ImagesReady() const { return FImagesReady; }
    const QString &CaptionText() const { return FCaptionText; }
    const QString &IdentText() const { return FIdentText; }
    QColor RingColor() const { return FRingColor; }
    float NormalLevel() const { return FNormalLevel; }
    float MediumLevel() const { return FMediumLevel; }
    float BrightLevel() const { return FBrightLevel; }
    const QImage &NormalImage() const { return FNormalImage; }
    const QImage &MediumImage() const { return FMediumImage; }
    const QImage &BrightImage() const { return FBrightImage; }
    // The image the ring shows in its present state.
    const QImage &CurrentImage() const;

    // Renders the three ring images from what lies beneath the ring now.
    void PrepareImages();

protected:
    // The hooks, empty here. ShowPopup: the ring has just lit (and makes popups).
    // PinPopup: a click on the ring, after OnClick. PointerLeaving: the ring is about
    // to go dark under the pointer (before linked rings are told). FirstPainted: the
    // images are ready for the first time.
    virtual void ShowPopup();
    virtual void PinPopup();
    virtual void PointerLeaving();
    virtual void FirstPainted();

    // The parent when it is a board image, else none.
    QWidget *BoardImage() const;
    // The linked rings, this one included, in the parent's child order; for a walk
    // that runs handlers, the ones they delete read as null.
    QList<THighlightRing *> LinkedRings() const;
    QList<QPointer<THighlightRing>> LinkedRingsGuarded() const;
    // A ring of the same class, title and kind as this one.
    bool IsLinkedWith(const QObject *object) const;

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    bool FLit = false;
    QString FCaptionText;
    QString FIdentText;
    bool FCreatePopup = true;
    THighlightType FHighlightType = htSettings;
    QString FTitle;

private:
    void PrepareOnFirstPaint();

    QImage FNormalImage;
    QImage FBrightImage;
    QImage FMediumImage;
    float FNormalLevel = 0.5f;
    float FBrightLevel = 1.0f;
    float FMediumLevel = 0.75f;
    QColor FRingColor = QColor(0xFF, 0xFF, 0x00);
    bool FImagesReady = false;
    bool FPopupActive = false;
    TNotifyEvent FOnClick;
    bool FPressed = false;
    bool FPreparing = false;
};
