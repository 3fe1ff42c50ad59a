// The highlight circle: its ring images, its title texts, which highlights are
// linked, the radio panel rule and its entries in the group menus.

#include "application.h"
#include "jpegpicture.h"
#include "ringshade.h"
#include "template.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace {

// Solid image of one colour in 32-bit RGB. It serves as a board picture and as the start of
// reference images compared after shading.
QImage Uniform(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A board image with a plain picture in a window of its own, as the main window has
// it: the picture drawn at natural size from the panel's origin.
struct BoardFixture
{
    // Parent of the board when no host is given. ShowAndPaint then shows it.
    QWidget window;
    // Owned by its Qt parent, not by the fixture.
    TBoardImage *board = nullptr;

    // The board goes into `host` when given (a main window with a menu bar).
    explicit BoardFixture(QWidget *host = nullptr, QRgb picture = qRgb(40, 120, 60))
    {
        window.resize(700, 500);
        board = new TBoardImage(host ? host : &window);
        board->setObjectName(QStringLiteral("Board"));
        // Off, so the picture starts at the board's origin and a ring's geometry is also its
        // position in the picture.
        board->SetCenterOnForm(false);
        // 600 by 422 plain picture. Tests that need varied pixels replace it.
        board->Picture().SetGraphic(std::make_unique<TBitmapGraphic>(Uniform(600, 422, picture)));
        board->move(10, 10);
    }

    TBoardHighlight *Add(const QString &name, const QString &title, THighlightType type,
                         QRect bounds = QRect(0, 0, 65, 65))
    {
        // Each highlight is a child of the board. Linking and menu placement are worked out among
        // the board's highlights.
        auto *h = new TBoardHighlight(board);
        h->setObjectName(name);
        h->SetTitle(title);
        h->SetHighlightType(type);
        h->setGeometry(bounds);
        return h;
    }
};

// Shows the window and waits until every highlight has made its images (and its
// menu entry) at its first paint.
bool ShowAndPaint(QWidget *window, TBoardImage *board)
{
    // Sets the window's size again before showing it, overriding the fixture's 500-pixel height.
    window->resize(700, 560);
    window->show();
    // Ring images are made at the first paint, so the window must be exposed before waiting for
    // them.
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    // Only highlights under the board are awaited. qWaitFor gives up after its default timeout and
    // then returns false.
    const auto rings = board->findChildren<TBoardHighlight *>();
    return QTest::qWaitFor([&] {
        return std::all_of(rings.begin(), rings.end(),
                           [](TBoardHighlight *h) { return h->ImagesReady(); });
    });
}

bool HasName(const QList<TBoardHighlight *> &list, const char *name)
{
    for (auto *h : list) {
        if (h->objectName() == QLatin1String(name))
            return true;
    }
    return false;
}

// Answers the next message box with `button` and keeps its text.
void AnswerNextMessageBox(QString *text, QMessageBox::StandardButton button)
{
    // A zero-delay timer runs once an event loop spins, which is inside the message box's own
    // modal loop. If no visible box exists at that moment, nothing is answered.
    QTimer::singleShot(0, [text, button] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (box && box->isVisible()) {
                *text = box->text();
                box->button(button)->click();
                return;
            }
        }
    });
}

} // namespace

class TestBoardHighlight : public QObject
{
    Q_OBJECT

private slots:
    void ringShadeFollowsTheRadius_data();
    void ringShadeFollowsTheRadius();
    void shadeCircleOnSquareImage_data();
    void shadeCircleOnSquareImage();
    void shadeCircleOnNonSquareImageIsSymmetricAndKeepsOutside();
    void shadeCircleIgnoresDegenerateSizes();

    void titleTexts_data();
    void titleTexts();
    void typeSetsColourAndLevels_data();
    void typeSetsColourAndLevels();

    void linking_data();
    void linking();
    void linkingNeedsExactClasses();

    void ringImagesAreMadeOnceFromWhatLiesBeneath();
    void preparedImagesAreTheShadedPicture();
    void laterRingCapturesTheRingPaintedBeforeIt();
    void ringOnAPlainParentCapturesTheParent();

    void conflictingRadioPanelIsRefusedSilentlyAtRunTime();
    void conflictingRadioPanelIsReportedInDesignMode();
    void linkedPanelsAreOfferedForSynchronisingInDesignMode();

    void mainWindowSettingsMenu();
    void groupMenusStandInTheirOrderBeforeHelp();
    void menuNamesSkipTakenNamesAndAppendWithoutHelp();
    void titleWithoutLettersGetsAUsableEntryName();
    void emptyTitleMakesAnEmptyGroup();
    void pickingACheckedEntryClosesThePopup();
};

void TestBoardHighlight::ringShadeFollowsTheRadius_data()
{
    // `d` is the squared radius: the peak 0.765625 is 0.875 squared and the flank 0.87890625 is
    // 0.9375 squared.
    QTest::addColumn<float>("d");
    QTest::addColumn<bool>("bright");
    QTest::addColumn<float>("strength");
    QTest::addColumn<bool>("white");
    QTest::newRow("centre") << 0.0f << false << 0.16f << false;
    // At the centre the bright shade keeps the same 0.16 strength.
    QTest::newRow("centre, bright: not doubled") << 0.0f << true << 0.16f << false;
    QTest::newRow("peak") << 0.765625f << false << 1.0f << false;
    // At the peak the bright shade gives white instead of tint, with tint strength 0.
    QTest::newRow("peak, bright: white core") << 0.765625f << true << 0.0f << true;
    // Radius 0.9375: half way from the peak to the rim.
    QTest::newRow("outer flank") << 0.87890625f << false << 0.5f << false;
    // On the outer flank the bright shade doubles the strength, from 0.5 to 1.0.
    QTest::newRow("outer flank, bright") << 0.87890625f << true << 1.0f << false;
    // Just inside the rim the strength falls to 0.
    QTest::newRow("rim") << 0.99999f << false << 0.0f << false;
}

void TestBoardHighlight::ringShadeFollowsTheRadius()
{
    QFETCH(float, d);
    QFETCH(bool, bright);
    QFETCH(float, strength);
    QFETCH(bool, white);
    const TRingShade shade = RingShade(d, bright);
    // Compared with a tolerance of 1e-4, because strengths are floats.
    QVERIFY2(std::fabs(shade.Strength - strength) < 1e-4f,
             qPrintable(QString::number(shade.Strength)));
    QCOMPARE(shade.White, white);
}

void TestBoardHighlight::shadeCircleOnSquareImage_data()
{
    QTest::addColumn<bool>("bright");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // Each row shades a fresh grey image and checks one pixel against the blend of grey and ring
    // colour by strength times level.
    QTest::addColumn<QRgb>("expected");
    // 65 x 65 over grey 98, yellow, level 0.5 (bright 1.0). Column 32, row 32 is the
    // centre; column 60 on row 32 lies on the ring's peak (X = 0.875).
    QTest::newRow("corner untouched") << false << 0 << 0 << qRgb(98, 98, 98);
    QTest::newRow("rim untouched (D = 1)") << false << 0 << 32 << qRgb(98, 98, 98);
    // 0.92 x 98 + 0.08 x 255 = 110.56
    QTest::newRow("inner disc") << false << 32 << 32 << qRgb(111, 111, 90);
    // 0.5 x 98 + 0.5 x 255 = 176.5: halves go to the even neighbour
    QTest::newRow("ring peak, half to even") << false << 60 << 32 << qRgb(176, 176, 49);
    QTest::newRow("bright ring peak is white") << true << 60 << 32 << qRgb(255, 255, 255);
    // 0.84 x 98 + 0.16 x 255 = 123.12: the disc is not doubled in the bright image
    QTest::newRow("bright inner disc") << true << 32 << 32 << qRgb(123, 123, 82);
    QTest::newRow("bright corner untouched") << true << 64 << 64 << qRgb(98, 98, 98);
}

void TestBoardHighlight::shadeCircleOnSquareImage()
{
    QFETCH(bool, bright);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QRgb, expected);
    QImage image = Uniform(65, 65, qRgb(98, 98, 98));
    // The colour is yellow, so blue gets only the grey share: 0.92 x 98 = 90.16 becomes 90 at the
    // centre.
    ShadeCircle(image, 65, 65, bright, QColor(255, 255, 0), bright ? 1.0f : 0.5f);
    QCOMPARE(QColor(image.pixel(column, row)), QColor(expected));
}

void TestBoardHighlight::shadeCircleOnNonSquareImageIsSymmetricAndKeepsOutside()
{
    const QRgb grey = qRgb(98, 98, 98);
    // At 56 by 86 the axes differ, so the circle is stretched into an ellipse that fits the image.
    QImage image = Uniform(56, 86, grey);
    ShadeCircle(image, 56, 86, true, QColor(0, 0, 255), 1.0f);
    int changed = 0;
    int white = 0;
    for (int r = 0; r < 86; ++r) {
        for (int c = 0; c < 56; ++c) {
            // Repeats the shading's mapping of column and row onto -1 to 1. Pixels on or outside
            // the unit circle must stay grey.
            const float x = c * (2.0f / 55) - 1, y = r * (2.0f / 85) - 1;
            if (x * x + y * y >= 1.0f)
                QCOMPARE(image.pixel(c, r), grey);
            changed += image.pixel(c, r) != grey;
            // Only the white core line of a blue ring over grey gets a red this high.
            white += qRed(image.pixel(c, r)) > 200;
            // The shading must mirror exactly left to right and top to bottom.
            QCOMPARE(image.pixel(c, r), image.pixel(55 - c, r));
            QCOMPARE(image.pixel(c, r), image.pixel(c, 85 - r));
        }
    }
    // The ellipse covers about 79 percent of the area (pi/4), so more than half the pixels must be
    // tinted.
    QVERIFY(changed > 56 * 86 / 2);
    QVERIFY(white > 0);
    // Near the centre: the faint disc, 0.84 x 98 + 0.16 x 255 in blue.
    QCOMPARE(QColor(image.pixel(27, 42)), QColor(qRgb(82, 82, 123)));
}

void TestBoardHighlight::shadeCircleIgnoresDegenerateSizes()
{
    const QRgb grey = qRgb(98, 98, 98);
    // Sizes of 1, 0 or below in either direction leave the image unchanged.
    for (QSize size : {QSize(1, 40), QSize(40, 1), QSize(0, 0), QSize(-5, 10)}) {
        QImage image = Uniform(40, 40, grey);
        ShadeCircle(image, size.width(), size.height(), true, Qt::red, 1.0f);
        QCOMPARE(image, Uniform(40, 40, grey));
    }
    // Sizes beyond the image are clipped to it; the visible quarter is shaded.
    QImage small = Uniform(20, 20, grey);
    // A 200-wide circle is clipped to the 20 by 20 image. Its corner lies outside the ellipse and
    // stays grey.
    ShadeCircle(small, 200, 200, false, Qt::red, 1.0f);
    QCOMPARE(small.pixel(0, 0), grey);
    QImage null;
    // A null image stays null and is not allocated.
    ShadeCircle(null, 10, 10, false, Qt::red, 1.0f);
    QVERIFY(null.isNull());
    // Levels out of range: nothing that is not a number reaches a pixel, and strong
    // levels saturate instead of wrapping around.
    QImage nan = Uniform(40, 40, grey);
    ShadeCircle(nan, 40, 40, false, Qt::red, std::numeric_limits<float>::quiet_NaN());
    QCOMPARE(nan, Uniform(40, 40, grey));
    QImage strong = Uniform(65, 65, grey);
    // At level 4 the peak's blue, 4 x 0 - 3 x 98, clamps to 0 rather than wrapping.
    ShadeCircle(strong, 65, 65, false, QColor(255, 255, 0), 4.0f);
    QCOMPARE(QColor(strong.pixel(60, 32)), QColor(255, 255, 0));  // 4 x 255 - 3 x 98 clamps
    QCOMPARE(QColor(strong.pixel(32, 32)), QColor(198, 198, 35)); // 0.36 x 98 + 0.64 x 255
}

void TestBoardHighlight::titleTexts_data()
{
    // The caption drops accelerator ampersands. The ident keeps only ASCII letters, digits and
    // underscores, dropping blanks and any digits before the first letter.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("ident");
    QTest::newRow("base") << "&Base Address"
                          << "Base Address"
                          << "BaseAddress";
    QTest::newRow("irq") << "&IRQ Level"
                         << "IRQ Level"
                         << "IRQLevel";
    QTest::newRow("relay") << "Relay &Enabling"
                           << "Relay Enabling"
                           << "RelayEnabling";
    // A doubled ampersand is removed entirely rather than kept as one, so the caption keeps both
    // blanks.
    QTest::newRow("doubled ampersand") << "A && B"
                                       << "A  B"
                                       << "AB";
    QTest::newRow("already an identifier") << "_Port2"
                                           << "_Port2"
                                           << "_Port2";
    // "12" comes before the first letter and is dropped, and so are the blanks.
    QTest::newRow("leading digits dropped") << "12 Volt Range"
                                            << "12 Volt Range"
                                            << "VoltRange";
    QTest::newRow("non-ASCII letters dropped") << "Gr\u00f6\u00dfe"
                                               << "Gr\u00f6\u00dfe"
                                               << "Gre";
    QTest::newRow("no letter at all") << "&1-2"
                                      << "1-2"
                                      << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestBoardHighlight::titleTexts()
{
    QFETCH(QString, title);
    QFETCH(QString, caption);
    QFETCH(QString, ident);
    TBoardHighlight h;
    h.SetTitle(title);
    QCOMPARE(h.CaptionText(), caption);
    QCOMPARE(h.IdentText(), ident);
}

void TestBoardHighlight::typeSetsColourAndLevels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<float>("normal");
    QTest::addColumn<float>("medium");
    QTest::newRow("options") << int(htOptions) << QColor(0, 0, 255) << 0.25f << 0.5f;
    QTest::newRow("settings") << int(htSettings) << QColor(255, 255, 0) << 0.5f << 0.75f;
    QTest::newRow("calibration") << int(htCalibration) << QColor(255, 0, 0) << 0.5f << 0.75f;
}

void TestBoardHighlight::typeSetsColourAndLevels()
{
    QFETCH(int, type);
    QFETCH(QColor, colour);
    QFETCH(float, normal);
    QFETCH(float, medium);
    TBoardHighlight h;
    // A new highlight is of the settings type, 65 by 65, and makes popups.
    QCOMPARE(h.HighlightType(), htSettings);
    QCOMPARE(h.size(), QSize(65, 65));
    QVERIFY(h.CreatePopup());
    // Back and forth, so that the setter's change test cannot hide a stale value.
    h.SetHighlightType(type == htOptions ? htCalibration : htOptions);
    h.SetHighlightType(THighlightType(type));
    QCOMPARE(h.RingColor(), colour);
    QCOMPARE(h.NormalLevel(), normal);
    QCOMPARE(h.MediumLevel(), medium);
    // The bright level is 1 for each of the three types.
    QCOMPARE(h.BrightLevel(), 1.0f);
}

void TestBoardHighlight::linking_data()
{
    QTest::addColumn<QString>("titleB");
    QTest::addColumn<int>("typeB");
    QTest::addColumn<bool>("linked");
    // Linking needs exactly the same title, with the ampersand's position and letter case
    // included, and the same type.
    QTest::newRow("same title and type") << "&IRQ Level" << int(htSettings) << true;
    QTest::newRow("other type") << "&IRQ Level" << int(htOptions) << false;
    QTest::newRow("ampersand elsewhere") << "I&RQ Level" << int(htSettings) << false;
    QTest::newRow("other letter case") << "&IRQ level" << int(htSettings) << false;
    QTest::newRow("no ampersand") << "IRQ Level" << int(htSettings) << false;
}

void TestBoardHighlight::linking()
{
    QFETCH(QString, titleB);
    QFETCH(int, typeB);
    QFETCH(bool, linked);
    BoardFixture f;
    auto *a = f.Add("A", "&IRQ Level", htSettings);
    auto *b = f.Add("B", titleB, THighlightType(typeB), QRect(200, 0, 65, 65));
    f.Add("C", "&Base Address", htSettings, QRect(400, 0, 65, 65));
    QCOMPARE(HasName(a->LinkedHighlights(), "B"), linked);
    QCOMPARE(HasName(b->LinkedHighlights(), "A"), linked);
    // A highlight is in its own linked list, and C, with another title, is not.
    QVERIFY(HasName(a->LinkedHighlights(), "A"));
    QVERIFY(!HasName(a->LinkedHighlights(), "C"));

    // Hovering one lights the other only when linked.
    a->SetCreatePopup(false);
    b->SetCreatePopup(false);
    // Hovering A lights it, and it lights B too when the two are linked.
    a->MouseEnter(0);
    QVERIFY(a->Lit());
    QCOMPARE(b->Lit(), linked);
}

namespace {
class TDerivedHighlight : public TBoardHighlight
{
    Q_OBJECT
public:
    using TBoardHighlight::TBoardHighlight;
};
class TDerivedBoard : public TBoardImage
{
    Q_OBJECT
public:
    using TBoardImage::TBoardImage;
};
} // namespace

void TestBoardHighlight::linkingNeedsExactClasses()
{
    BoardFixture f;
    auto *a = f.Add("A", "&IRQ Level", htSettings);
    // Same title on the same board, but of a derived class: not linked, so A's list holds only A.
    auto *derived = new TDerivedHighlight(f.board);
    derived->SetTitle(QStringLiteral("&IRQ Level"));
    QCOMPARE(a->LinkedHighlights().size(), 1);

    // On a board of a derived class, even two plain highlights with the same title link only to
    // themselves.
    TDerivedBoard otherBoard;
    auto *x = new TBoardHighlight(&otherBoard);
    auto *y = new TBoardHighlight(&otherBoard);
    x->SetTitle(QStringLiteral("T"));
    y->SetTitle(QStringLiteral("T"));
    QCOMPARE(x->LinkedHighlights(), QList<TBoardHighlight *>{x});
}

void TestBoardHighlight::ringImagesAreMadeOnceFromWhatLiesBeneath()
{
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // EnableHighlight is awaited first, and then each of the form's rings must report its images
    // ready.
    QTRY_VERIFY(form.EnableHighlight->ImagesReady());
    // The main form's board holds a JPEG picture, and its pixels are what the rings capture.
    const auto *jpeg = static_cast<const TJpegPicture *>(form.BoardImage1->Picture().Graphic());
    for (TBoardHighlight *h :
         {form.BaseHighlight, form.IRQHighlight0, form.IRQHighlight1, form.EnableHighlight}) {
        QVERIFY(h->ImagesReady());
        QCOMPARE(h->NormalImage().size(), h->size());
        QCOMPARE(h->NormalImage().format(), QImage::Format_RGB32);
        // Corners are the photograph itself, the centre is tinted.
        const QPoint corner = h->geometry().topLeft();
        // Expected to equal the photo's pixel at the ring's position on the board, so the capture
        // is untinted outside the ellipse.
        QCOMPARE(h->NormalImage().pixel(0, 0), jpeg->Image().pixel(corner));
        QCOMPARE(h->BrightImage().pixel(0, 0), jpeg->Image().pixel(corner));
        const QPoint mid(h->width() / 2, h->height() / 2);
        QVERIFY(h->NormalImage().pixel(mid) != jpeg->Image().pixel(corner + mid));
        QVERIFY(h->MediumImage() != h->NormalImage());
        QVERIFY(h->BrightImage() != h->MediumImage());
    }
    // Not made again: a later resize keeps the images of the first paint.
    const QImage before = form.BaseHighlight->NormalImage();
    // Resizing and repainting do not rebuild the images.
    form.BaseHighlight->resize(30, 30);
    form.BaseHighlight->repaint();
    QCOMPARE(form.BaseHighlight->NormalImage(), before);
}

void TestBoardHighlight::preparedImagesAreTheShadedPicture()
{
    BoardFixture f;
    // The pattern gives neighbouring pixels different values, so a copy taken from the wrong place
    // would not match.
    QImage picture(600, 422, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (3 * x + y) % 256));
    f.board->Picture().SetGraphic(std::make_unique<TBitmapGraphic>(picture));
    auto *tall = f.Add("Tall", "A", htOptions, QRect(100, 50, 56, 86));
    auto *wide = f.Add("Wide", "B", htCalibration, QRect(300, 200, 70, 35));
    QVERIFY(ShowAndPaint(&f.window, f.board));
    for (TBoardHighlight *h : {tall, wide}) {
        // Each reference shades the picture under the ring with the ring's own colour and one of
        // its three levels. Only the bright one uses the bright profile.
        QImage normal = picture.copy(h->geometry());
        QImage medium = normal.copy();
        QImage bright = normal.copy();
        ShadeCircle(normal, h->width(), h->height(), false, h->RingColor(), h->NormalLevel());
        ShadeCircle(medium, h->width(), h->height(), false, h->RingColor(), h->MediumLevel());
        ShadeCircle(bright, h->width(), h->height(), true, h->RingColor(), h->BrightLevel());
        QCOMPARE(h->NormalImage(), normal);
        QCOMPARE(h->MediumImage(), medium);
        QCOMPARE(h->BrightImage(), bright);
    }
}

void TestBoardHighlight::laterRingCapturesTheRingPaintedBeforeIt()
{
    BoardFixture f;
    // The second ring overlaps the first by 35 columns and is added after it.
    auto *first = f.Add("First", "One", htOptions, QRect(0, 0, 65, 65));
    auto *second = f.Add("Second", "Two", htSettings, QRect(30, 0, 65, 65));
    QVERIFY(ShowAndPaint(&f.window, f.board));
    // Column 0 of the second ring is outside its ellipse: there it shows what the
    // first ring painted at column 30, its faint blue inner disc.
    QCOMPARE(second->NormalImage().pixel(0, 32), first->NormalImage().pixel(30, 32));
    // Shows that the captured pixel carries the first ring's tint, not the fixture's plain green.
    QVERIFY(first->NormalImage().pixel(30, 32) != qRgb(40, 120, 60));
}

void TestBoardHighlight::ringOnAPlainParentCapturesTheParent()
{
    QWidget window;
    window.resize(200, 200);
    // The parent is a plain widget, not a board.
    auto *plain = new QWidget(&window);
    plain->setGeometry(0, 0, 200, 200);
    Vcl::SetBackgroundColor(plain, QColor(10, 20, 30));
    auto *h = new TBoardHighlight(plain);
    h->move(20, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(h->ImagesReady());
    // The corner pixel is the parent's background colour.
    QCOMPARE(QColor(h->NormalImage().pixel(0, 0)), QColor(10, 20, 30));
    // A ring on a plain parent has no menu.
    QVERIFY(h->Menu() == nullptr);
}

void TestBoardHighlight::conflictingRadioPanelIsRefusedSilentlyAtRunTime()
{
    TMainForm form;
    // BasePanel already belongs to BaseHighlight, which is not linked to IRQHighlight0. At run
    // time the call is ignored without any message.
    form.IRQHighlight0->SetRadioPanel(form.BasePanel);
    QCOMPARE(form.IRQHighlight0->RadioPanel(), form.IRQPanel);
    // Linked highlights may share; clearing is always allowed.
    form.IRQHighlight1->SetRadioPanel(nullptr);
    QVERIFY(form.IRQHighlight1->RadioPanel() == nullptr);
    form.IRQHighlight1->SetRadioPanel(form.IRQPanel);
    QCOMPARE(form.IRQHighlight1->RadioPanel(), form.IRQPanel);
}

void TestBoardHighlight::conflictingRadioPanelIsReportedInDesignMode()
{
    TMainForm form;
    // Design mode is set on the board. The same refusal now shows a message box, which is answered
    // with OK.
    Vcl::SetDesignMode(form.BoardImage1, true);
    QString text;
    AnswerNextMessageBox(&text, QMessageBox::Ok);
    form.IRQHighlight0->SetRadioPanel(form.BasePanel);
    QCOMPARE(text, QStringLiteral("BasePanel has already been assigned to BaseHighlight."));
    QCOMPARE(form.IRQHighlight0->RadioPanel(), form.IRQPanel);
}

void TestBoardHighlight::linkedPanelsAreOfferedForSynchronisingInDesignMode()
{
    TMainForm form;
    // A panel that no highlight holds yet.
    auto *spare = new TRadioPanel(form.Client());
    spare->setObjectName(QStringLiteral("SparePanel"));
    Vcl::SetDesignMode(form.BoardImage1, true);
    QString text;
    // Yes copies the new panel to the linked highlight as well.
    AnswerNextMessageBox(&text, QMessageBox::Yes);
    form.IRQHighlight0->SetRadioPanel(spare);
    QCOMPARE(text, QStringLiteral("IRQHighlight0's RadioPanel property changed. Synchronize "
                                  "linked component IRQHighlight1?"));
    QCOMPARE(form.IRQHighlight1->RadioPanel(), spare);

    // No changes only the highlight being set: IRQHighlight1 goes back to IRQPanel while
    // IRQHighlight0 keeps the spare.
    AnswerNextMessageBox(&text, QMessageBox::No);
    form.IRQHighlight1->SetRadioPanel(form.IRQPanel);
    QCOMPARE(form.IRQHighlight0->RadioPanel(), spare);
}

void TestBoardHighlight::mainWindowSettingsMenu()
{
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(form.EnableHighlight->ImagesReady());
    QStringList bar;
    for (QAction *a : form.MainMenu1->actions())
        bar << a->text();
    // The highlights' Settings group stands before Help.
    QCOMPARE(bar, (QStringList{"&File", "&Edit", "&Settings", "&Help"}));
    QMenu *settings = form.MainMenu1->actions().at(2)->menu();
    QCOMPARE(settings->objectName(), QStringLiteral("Settings1"));
    QStringList entries, names;
    for (QAction *a : settings->actions()) {
        entries << a->text();
        names << a->objectName();
        QVERIFY(a->isCheckable());
        QVERIFY(!a->isChecked());
    }
    QCOMPARE(entries, (QStringList{"&Base Address", "&IRQ Level", "Relay &Enabling"}));
    // Each entry's object name is the title's ident followed by 1.
    QCOMPARE(names, (QStringList{"BaseAddress1", "IRQLevel1", "RelayEnabling1"}));
    // The entries and the group belong to the main window.
    QCOMPARE(Vcl::FindComponent(&form, QStringLiteral("irqlevel1")), settings->actions().at(1));
}

void TestBoardHighlight::groupMenusStandInTheirOrderBeforeHelp()
{
    QMainWindow window;
    QMenuBar *bar = window.menuBar();
    bar->addMenu(QStringLiteral("&File"));
    bar->addMenu(QStringLiteral("&Help"));
    BoardFixture f(&window);
    f.board->SetMenu(bar);
    // Painted in this order; the group menus still stand Settings, Calibration, Options.
    f.Add("O", "&Same", htOptions);
    f.Add("C", "&Same", htCalibration);
    f.Add("S", "&Same", htSettings);
    f.Add("O2", "&Same", htOptions);
    // A linked pair makes one entry.
    f.Add("S2", "&Same", htSettings);
    QVERIFY(ShowAndPaint(&window, f.board));
    // Each caption carries its entry count, or -1 for an action without a menu. One entry per
    // group shows that linked rings share one entry.
    QStringList captions;
    for (QAction *a : bar->actions())
        captions << a->text() + QString::number(a->menu() ? a->menu()->actions().size() : -1);
    QCOMPARE(captions,
             (QStringList{"&File0", "&Settings1", "&Calibration1", "&Options1", "&Help0"}));
}

void TestBoardHighlight::menuNamesSkipTakenNamesAndAppendWithoutHelp()
{
    QMainWindow window;
    QMenuBar *bar = window.menuBar();
    bar->addMenu(QStringLiteral("&File"));
    // Names already taken in the window, in other letter cases, push both the group and the entry
    // to the suffix 2.
    auto *taken = new QObject(&window);
    taken->setObjectName(QStringLiteral("settings1"));
    auto *takenEntry = new QObject(&window);
    takenEntry->setObjectName(QStringLiteral("BASEADDRESS1"));
    BoardFixture f(&window);
    f.board->SetMenu(bar);
    auto *h = f.Add("H", "&Base Address", htSettings);
    QVERIFY(ShowAndPaint(&window, f.board));
    // Without a Help menu the group is appended after File.
    QCOMPARE(bar->actions().size(), 2);
    QCOMPARE(bar->actions().last()->text(), QStringLiteral("&Settings"));
    QCOMPARE(bar->actions().last()->menu()->objectName(), QStringLiteral("Settings2"));
    QCOMPARE(h->MenuEntry()->objectName(), QStringLiteral("BaseAddress2"));
    // The entry is owned by the window, not by the menu or the ring.
    QCOMPARE(h->MenuEntry()->parent(), &window);
}

void TestBoardHighlight::titleWithoutLettersGetsAUsableEntryName()
{
    QMainWindow window;
    BoardFixture f(&window);
    f.board->SetMenu(window.menuBar());
    // "&1" yields an empty ident, so the entry's name falls back to Item1 while its text keeps the
    // title.
    auto *h = f.Add("H", "&1", htSettings);
    QVERIFY(ShowAndPaint(&window, f.board));
    QVERIFY(h->MenuEntry());
    QCOMPARE(h->MenuEntry()->text(), QStringLiteral("&1"));
    QCOMPARE(h->MenuEntry()->objectName(), QStringLiteral("Item1"));
}

void TestBoardHighlight::emptyTitleMakesAnEmptyGroup()
{
    QMainWindow window;
    BoardFixture f(&window);
    f.board->SetMenu(window.menuBar());
    // An empty title still creates the Calibration group, but no entry in it.
    auto *h = f.Add("H", "", htCalibration);
    QVERIFY(ShowAndPaint(&window, f.board));
    QCOMPARE(window.menuBar()->actions().size(), 1);
    QCOMPARE(window.menuBar()->actions().first()->text(), QStringLiteral("&Calibration"));
    QVERIFY(window.menuBar()->actions().first()->menu()->actions().isEmpty());
    QVERIFY(h->MenuEntry() == nullptr);
}

void TestBoardHighlight::pickingACheckedEntryClosesThePopup()
{
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(form.EnableHighlight->ImagesReady());
    // The IRQ entry stands for the linked pair IRQHighlight0 and IRQHighlight1, and the popup
    // belongs to the first.
    QAction *irq = qobject_cast<QAction *>(Vcl::FindComponent(&form, QStringLiteral("IRQLevel1")));
    QVERIFY(irq);

    irq->trigger();
    TPopupForm *popup = form.IRQHighlight0->Popup();
    QVERIFY(popup && popup->isVisible());
    QVERIFY(form.IRQHighlight0->Pinned());
    QVERIFY(form.IRQHighlight0->Lit() && form.IRQHighlight1->Lit());
    QVERIFY(irq->isChecked());

    // A second trigger on the checked entry closes the popup, unchecks the entry and puts out both
    // rings.
    irq->trigger();
    QVERIFY(!popup->isVisible());
    QVERIFY(!irq->isChecked());
    QVERIFY(!form.IRQHighlight0->Lit() && !form.IRQHighlight1->Lit());

    // An entry whose handler lights a ring that cannot make a popup keeps no mark.
    form.EnableHighlight->SetCreatePopup(false);
    QAction *relay =
        qobject_cast<QAction *>(Vcl::FindComponent(&form, QStringLiteral("RelayEnabling1")));
    relay->trigger();
    QVERIFY(form.EnableHighlight->Lit());
    QVERIFY(!relay->isChecked());
}

GRD_TEST_MAIN(TestBoardHighlight)

#include "tst_boardhighlight.moc"
