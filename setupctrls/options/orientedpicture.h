#pragma once
// The common ground of the card pictures (address switch, two-pin and three-pin
// jumpers): each is drawn upright into an off-screen image, turned to its
// Orientation pixel by pixel and copied to the screen in one block.
//
// Drawing conventions shared by the pictures: a box (X1, Y1, X2, Y2) covers
// X1 <= x < X2 and Y1 <= y < Y2; a one-pixel outline lies inside its box; a shape
// drawn without outline is only filled.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QTransform>
#include <QWidget>

#include <optional>

class QPainter;

// Which way the top edge of the upright drawing faces on screen. otUp and otDown
// keep the control's width and height; otLeft and otRight are quarter turns.
enum TOrientationType { otUp, otDown, otLeft, otRight };

// A parent that gives the pictures on it their background: the option panel. The
// pictures ask their parent through this rather than by its class.
class TPictureHost
{
public:
    virtual ~TPictureHost() = default;
    // The colour behind the pictures; nothing (as by default) leaves them on the
    // button face.
    virtual std::optional<QColor> PictureBackground() const;
};

// A box with exclusive right and bottom edges.
struct TBox
{
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;

    int Width() const { return X2 - X1; }
    int Height() const { return Y2 - Y1; }
    bool operator==(const TBox &) const = default;
};

// Nearest integer, halves to the even neighbour (4.5 -> 4, 5.5 -> 6). Relies on the
// default floating-point rounding mode, which nothing in the program changes.
int RoundEven(double value);

// True for the quarter turns, which exchange width and height.
bool IsTurned(TOrientationType orientation);

// The size of the upright drawing of a control of `control` size.
QSize UprightSize(TOrientationType orientation, QSize control);

// Where pixel (x, y) of a W x H upright drawing lands in the oriented image.
QPoint OrientedPixel(TOrientationType orientation, int x, int y, int W, int H);

// The pixel of the W x H upright drawing that lands at (x, y) of the oriented
// image: the inverse of OrientedPixel.
QPoint UprightPixel(TOrientationType orientation, int x, int y, int W, int H);

// The upright image turned to `orientation`, moved one pixel at a time.
QImage OrientImage(const QImage &upright, TOrientationType orientation);

// The turn of OrientedPixel as a transform of the plane: the box of pixel (x, y) of
// a W x H upright drawing lands on the box of its oriented pixel.
QTransform OrientationTransform(TOrientationType orientation, int W, int H);

// Whether the pixel (x, y) belongs to the ellipse inscribed in `box`: its centre
// (x + 0.5, y + 0.5) lies inside or on the ellipse.
bool EllipseCovers(const TBox &box, int x, int y);
// The same for any point (u, v) in pixels, such as the centre of a device pixel.
bool EllipseCoversPoint(const TBox &box, double u, double v);

// Whether the pixel (x, y) belongs to the box with rounded corners whose corner
// ellipses are `ellipseW` wide and `ellipseH` high.
bool RoundBoxCovers(const TBox &box, int ellipseW, int ellipseH, int x, int y);
bool RoundBoxCoversPoint(const TBox &box, int ellipseW, int ellipseH, double u, double v);

// Device pixels per logical pixel of the surface the painter draws on (at least 1).
// The shapes below fill device pixels, so curves stay sharp on dense screens.
qreal PictureRatio(const QPainter &painter);

// Shape painting on the upright drawing; no outline colour means filled only.
// While the painter's own transform only shifts by whole pixels, the shapes land as
// described above (at the device pixel ratio of the surface). When the painter
// itself scales or turns the drawing (a picture on a page at 300 dpi), they are
// drawn at the device's resolution instead: edges on whole device pixels and
// outlines one device pixel wide, so lines stay sharp.
void DrawBox(QPainter &painter, const TBox &box, const QColor &fill, std::optional<QColor> outline);
void DrawRoundBox(QPainter &painter, const TBox &box, int ellipseW, int ellipseH,
                  const QColor &fill, std::optional<QColor> outline);
void FillEllipse(QPainter &painter, const TBox &box, const QColor &fill);

// The keyboard focus on a picture: a one-pixel frame on the edge of `bounds`,
// black dots on white, so that it shows on any background.
void DrawFocusFrame(QPainter &painter, const QRect &bounds);
// True when `widget` shows that it has the focus: it has it, and the focus has been
// moved by the keyboard in its window (Tab, Shift+Tab or a shortcut), as Qt notes
// on the window. A mouse user never sees a focus cue.
bool ShowsFocusCue(const QWidget *widget);

class TOrientedPicture : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TOrientationType Orientation READ Orientation WRITE SetOrientation)

public:
    explicit TOrientedPicture(QWidget *parent = nullptr);
    ~TOrientedPicture() override;

    TOrientationType Orientation() const { return FOrientation; }
    // Turning into the other pair (upright <-> turned) exchanges width and height at
    // the next paint, but only once the picture has been on screen; turning back
    // before that paint cancels the exchange. A value outside the enumeration throws
    // std::invalid_argument.
    void SetOrientation(TOrientationType value);

    // The images of the last paint, read-only, in device pixels (their device pixel
    // ratio is that of the screen they were painted for).
    const QImage &UprightBitmap() const { return FUprightBitmap; }
    const QImage &OrientedBitmap() const { return FOrientedBitmap; }
    bool SwapPending() const { return FSwapPending; }
    bool PaintedOnce() const { return FPaintedOnce; }

    // Draws the oriented picture with its top-left corner at `topLeft` of the
    // painter's coordinates, one picture pixel being `scale` painter units: the
    // same upright drawing as on screen, turned by the painter, so that on a page
    // it is drawn at the page's resolution rather than enlarged from the screen.
    void PaintScaled(QPainter &painter, QPointF topLeft, qreal scale);
    // Draws the images for the picture's present size and state, unless those of the
    // last drawing still hold, without painting anything on the screen; a paint then
    // only copies them there. Nothing else changes: the picture has not been on the
    // screen for it.
    void PrepareDrawing();

    // The size the picture has once a pending exchange of width and height is done.
    QSize OrientedSize() const;

    // How many repaints the picture has asked for through its setters.
    int UpdateRequests() const { return FUpdateRequests; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // Draws the picture upright on a W x H surface that the painter covers.
    virtual void DrawUpright(QPainter &painter, int W, int H) = 0;

    // The single way the pictures ask for a repaint.
    void Invalidate();

    // The colour behind a jumper: its panel's colour when the parent is exactly a
    // radio panel, otherwise the button face.
    QColor PanelColor() const;

private:
    // What the images of the last drawing were drawn for.
    struct TDrawnKey
    {
        QSize Device;
        qreal Ratio = 0;
        TOrientationType Orientation = otUp;
        int UpdateRequests = -1;
        QRgb Background = 0;
        bool operator==(const TDrawnKey &) const = default;
    };

    TOrientationType FOrientation = otUp;
    TDrawnKey FDrawnKey;
    QImage FUprightBitmap;
    QImage FOrientedBitmap;
    bool FSwapPending = false;
    bool FPaintedOnce = false;
    int FUpdateRequests = 0;
};
