// Taking the settings to the bench: the one-line summary on the clipboard and the
// printable setup sheet, saved as PDF and read back with poppler's tools.

#include "application.h"
#include "messagebox.h"
#include "pcresources.h"
#include "settingsrecord.h"
#include "template.h"
#include "testsupport.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Three colour classes the lever scan tells pixels apart by: dark means every channel is below 64,
// white means every channel is above 224, and slot grey means each channel is within 23 of 0x80.
// The ranges do not overlap, and a smoothed pixel between them belongs to none of them, so a run
// of one class ends on it.
bool IsDark(QRgb c)
{
    return qRed(c) < 64 && qGreen(c) < 64 && qBlue(c) < 64;
}
bool IsWhite(QRgb c)
{
    return qRed(c) > 224 && qGreen(c) > 224 && qBlue(c) > 224;
}
bool IsSlotGrey(QRgb c)
{
    return qAbs(qRed(c) - 0x80) < 24 && qAbs(qGreen(c) - 0x80) < 24 && qAbs(qBlue(c) - 0x80) < 24;
}

// The widths of the dark lines at the ends of the levers of the main window's
// switch (61 x 102, turned clockwise) drawn with its top-left corner at `origin` and
// `scale` image pixels per screen pixel: one image pixel when the switch is drawn at
// the page's resolution, a block when its screen picture is enlarged. Each lever is
// crossed along its length, through its middle; switch A3 is left out, as the "ON"
// mark stands over it.
QList<int> LeverEdgeWidths(const QImage &image, QPointF origin, qreal scale)
{
    // The geometry is taken for the 102 x 61 switch with 7 levers; the switch lies turned, so the
    // code below reads its SlotX values as row offsets on the image, not column offsets.
    const TSwitchGeometry g = SwitchGeometry(102, 61, 7, TBaseAddress::LabelFont().pixelSize());
    // This is the number of image pixels across the turned switch's 61 screen pixels. For example,
    // at 300 / 96 = 3.125 it is floor(190.625) = 190, and each scan below covers pixels 0 to 189
    // from its start.
    const int length = qFloor(61 * scale);
    QList<int> widths;
    // Starting at 1 leaves out lever 0, so there are at most six levers and two ends each, which
    // is twelve widths.
    for (int i = 1; i < 7; ++i) {
        // Half a slot width is added to SlotX so the row crosses the lever through its middle,
        // away from the rounded or smoothed ends.
        const int y = qFloor(origin.y() + (g.SlotX[i] + g.SlotWidth / 2.0) * scale);
        for (int direction : {1, -1}) {
            // One pass walks rightwards from the left edge and the other walks leftwards from the
            // last pixel of the same span, so the dark edge is measured on whichever side of the
            // lever it lies.
            const int x0 = direction > 0 ? qCeil(origin.x()) : qCeil(origin.x()) + length - 1;
            auto at = [&](int k) { return image.pixel(x0 + direction * k, y); };
            // A dark outline, the white lever, a dark edge, the grey slot beyond.
            for (int k = 1; k < length; ++k) {
                // A white pixel just after a dark one is the step from an outline into a lever;
                // any other place is skipped.
                if (!IsWhite(at(k)) || !IsDark(at(k - 1)))
                    continue;
                int end = k;
                // The first pixel that is not white ends the lever's body.
                while (end < length && IsWhite(at(end)))
                    ++end;
                int dark = end;
                while (dark < length && IsDark(at(dark)))
                    ++dark;
                // A width counts only when at least one dark pixel is followed by slot grey inside
                // the span. Example: dark, five whites, one dark, then grey gives a width of 1.
                // The switch's outer border and dark runs that end in white or in a blended pixel
                // are not counted.
                if (dark > end && dark < length && IsSlotGrey(at(dark)))
                    widths << dark - end;
                // Jumping to the end of the white run (the loop's ++k then moves one further)
                // keeps the same lever from being matched twice.
                k = end;
            }
        }
    }
    return widths;
}

// Share of the pixels of `a` whose grey level is more than `tolerance` away from
// every pixel of `b` in the 3 x 3 block around the same place: smoothing moves an
// edge by up to a pixel, a part missing or drawn apart differs in far more.
double MismatchShare(const QImage &a, const QImage &b, int tolerance)
{
    // The comparison runs one way only, pixels of a checked against b, so a part present in b but
    // missing from a is not seen; callers take the larger of both directions.
    int mismatched = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int grey = qGray(a.pixel(x, y));
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = b.rect().contains(x + dx, y + dy) &&
                           qAbs(qGray(b.pixel(x + dx, y + dy)) - grey) <= tolerance;
            mismatched += !near;
        }
    }
    // The result runs from 0 to 1. For example, 250 unmatched pixels in a 100 x 50 image give
    // 0.05, which is just at the limit the page test rejects.
    return double(mismatched) / (a.width() * a.height());
}

// Pixels darker than the middle grey inside `r`: the ink of a label's letters.
int InkPixels(const QImage &image, const QRect &r)
{
    // QRect's right() and bottom() are inclusive, so the loops count exactly the pixels of r.
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

// A PDF page as the poppler tools render it at `dpi`, with its printable area's
// top-left corner at `origin` device units of a `deviceDpi` device.
struct TRenderedPage
{
    // This is the rendered page as read back from the PNG file that pdftoppm wrote.
    QImage Image;
    // Dpi must be set to the -r value the image was rendered at, and DeviceDpi must be set before
    // ToImage is used, because their default of 0 has no meaning.
    int Dpi = 0;
    // The layout's rectangles are relative to the printable area, so this offset is added before
    // scaling to reach page coordinates.
    QPointF Origin;
    int DeviceDpi = 0;
    QRect ToImage(const QRect &device) const
    {
        // Example: with Dpi 150 and DeviceDpi 300, k is 0.5, and a rectangle at (100, 200) of size
        // 400 x 100 with Origin (50, 50) maps to (75, 125) of size 200 x 50.
        const qreal k = qreal(Dpi) / DeviceDpi;
        return QRectF((device.topLeft() + Origin) * k, QSizeF(device.size()) * k).toRect();
    }
};

} // namespace

// Each test gets a new, shown main form from init(); the private helpers drive its popups through
// focus, typing and the clipboard, as a user would.
class TestSetupSheet : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menusHoldTheSheetAndCopyEntries();
    void installedCardsEntryStaysFirst();
    void summaryLine_data();
    void summaryLine();
    void copyPutsTheSummaryOnTheClipboard();
    void leverEdgeWidth_data();
    void leverEdgeWidth();
    void savedSheetNamesEveryOption_data();
    void savedSheetNamesEveryOption();
    void switchOnThePageIsSharpAt300Dpi();
    void printingDrawsTheSamePage();
    void picturesOnThePageLookLikeTheirPopups_data();
    void picturesOnThePageLookLikeTheirPopups();
    void failedSaveShowsReasonAndPathAndLeavesNoFile_data();
    void failedSaveShowsReasonAndPathAndLeavesNoFile();

private:
    // Runs steps "group:text" (or "group=text", pasted): opens the group's popup unless its panel
    // has the focus already (opening resets a list group), then types the text into the group's
    // edit box.
    void Apply(const QStringList &steps);
    // Calls the highlight's click handler, then waits until the focus is in its radio panel or in
    // one of the panel's children. It returns false if qWaitFor runs out of time first.
    bool Open(TBoardHighlight *highlight);

    // This is owned here and destroyed in cleanup(), so no state from one test reaches the next.
    std::unique_ptr<TMainForm> form;
};

void TestSetupSheet::init()
{
    form = std::make_unique<TMainForm>();
    // Hints from the standard assignments only, whatever this computer uses.
    form->IoPortsPath = form->InterruptsPath = QStringLiteral("/nonexistent");
    // A fixed outer size keeps the popups and the page layout the same on every run.
    form->resize(TMainForm::NormalOuterSize);
    form->show();
    // Open() and Apply() judge by the focus widget, and the focus only settles once the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The tests compare pictures, so they wait until the highlight reports that its images are
    // ready.
    QTRY_VERIFY(form->EnableHighlight->ImagesReady());
}

void TestSetupSheet::cleanup()
{
    // The hook is cleared first because its lambda may capture locals of a test that has already
    // returned.
    SetMessageBoxHook({});
    form.reset();
}

bool TestSetupSheet::Open(TBoardHighlight *highlight)
{
    highlight->MenuItemClick(highlight);
    QWidget *panel = highlight->RadioPanel();
    return QTest::qWaitFor([panel] {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == panel || panel->isAncestorOf(focus));
    });
}

void TestSetupSheet::Apply(const QStringList &steps)
{
    for (const QString &step : steps) {
        // The group is the text before the first ':' or '=', whichever separator the step uses.
        const QString group = step.section(QRegularExpression("[:=]"), 0, 0);
        // For a step with '=' and no ':', this section is empty; the paste branch takes its text
        // itself.
        const QString text = step.section(QLatin1Char(':'), 1);
        // Any group other than "base" or "irq", for example "relay", goes to the Enable highlight
        // and box.
        TBoardHighlight *highlight = group == "base"  ? form->BaseHighlight
                                     : group == "irq" ? form->IRQHighlight0
                                                      : form->EnableHighlight;
        QLineEdit *edit = group == "base"  ? form->BaseEdit
                          : group == "irq" ? form->IRQBox->lineEdit()
                                           : form->EnableBox->lineEdit();
        QWidget *panel = highlight->RadioPanel();
        // When two steps for the same group follow each other, the popup is not opened again, so
        // the second step reaches the box without a reset.
        if (!panel->isAncestorOf(QApplication::focusWidget()))
            QVERIFY2(Open(highlight), qPrintable(step));
        if (step.contains(QLatin1Char('='))) {
            // "group=text" pastes the text at once instead of typing it.
            QGuiApplication::clipboard()->setText(step.section(QLatin1Char('='), 1));
            edit->setFocus(Qt::MouseFocusReason);
            // Selecting everything first makes the paste replace the box's whole contents in a
            // single edit.
            edit->selectAll();
            QTest::keySequence(edit, QKeySequence::Paste);
        } else if (!text.isEmpty()) {
            // An empty text, as in "base:", only opens the popup.
            TypeInto(edit, text);
        }
    }
}

void TestSetupSheet::menusHoldTheSheetAndCopyEntries()
{
    QStringList file;
    for (QAction *action : form->File1->actions())
        file << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(file, (QStringList{"Save Setup &Sheet...", "&Print Setup Sheet...", "-", "&Exit"}));
    QCOMPARE(form->SaveSheet1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(form->PrintSheet1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    // The Edit menu holds exactly one entry, Copy Settings.
    QCOMPARE(form->Edit1->actions(), QList<QAction *>{form->CopySettings1});
    QCOMPARE(form->CopySettings1->text(), QString("&Copy Settings"));
    QCOMPARE(form->CopySettings1->shortcut(), QKeySequence(QKeySequence::Copy));

    QStringList bar;
    for (QAction *action : form->MainMenu1->actions())
        bar << action->text();
    QCOMPARE(bar, (QStringList{"&File", "&Edit", "&Settings", "&Help"}));
}

void TestSetupSheet::installedCardsEntryStaysFirst()
{
    // Any card-string handler, even one returning an empty text, makes BuildWindows add the
    // installed-cards entry. The check is that this entry goes in above Save Setup Sheet, not at
    // the end.
    form->SetSup->SetOnGetCardString([](QObject *, int) { return QString(); });
    form->SetSup->BuildWindows();
    QCOMPARE(form->File1->actions().first()->objectName(), QString("DisplayPCI"));
    QCOMPARE(form->File1->actions().at(1), form->SaveSheet1);
}

void TestSetupSheet::summaryLine_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("line");
    QTest::newRow("start-up") << QStringList{}
                              << "GRD-KTX: base address not set, IRQ not set, relay not set";
    // Opening each popup without typing already gives every group a value, unlike the three "not
    // set" of the start-up row.
    QTest::newRow("groups opened, nothing chosen")
        << QStringList{"base:", "irq:", "relay:"}
        << "GRD-KTX: base address 200 (SW1 levers 1-7: ON ON ON ON ON ON OFF), IRQ None (no "
           "cap), relay Watchdog-Controlled (JP3 cap on pins 1-2)";
    // The levers follow the address bits, with lever 1 for A3 up to lever 7 for A9, and a set bit
    // shows as OFF. For example, 300 hex has only A8 and A9 set, so levers 6 and 7 are OFF; 3F8
    // sets A3 to A9, so all levers are OFF.
    QTest::newRow("after choices")
        << QStringList{"base:300", "irq:IRQ5", "relay:Watchdog-Controlled"}
        << "GRD-KTX: base address 300 (SW1 levers 1-7: ON ON ON ON ON OFF OFF), IRQ5 (cap on "
           "pins labelled 5), relay Watchdog-Controlled (JP3 cap on pins 1-2)";
    QTest::newRow("other choices")
        << QStringList{"relay:Always De-Energized", "irq:IRQ15", "base:3f8"}
        << "GRD-KTX: base address 3F8 (SW1 levers 1-7: OFF OFF OFF OFF OFF OFF OFF), IRQ15 (cap "
           "on pins labelled 15), relay Always De-Energized (JP3 no cap)";
    // The lists then hold no item: the interrupt jumpers are all open, JP3 stays.
    QTest::newRow("typed text that names no item")
        << QStringList{"irq:IRQ5", "irq:IRQ99", "relay:Always Energized", "relay:Always"}
        << "GRD-KTX: base address not set, IRQ None (no cap), relay Always Energized (JP3 cap on "
           "pins 2-3)";
    // The pasted value is too long, so the earlier 2F0 stays. 2F0 hex has A4 to A7 and A9 set,
    // which gives lever 1 ON, levers 2 to 5 OFF, lever 6 ON and lever 7 OFF.
    QTest::newRow("failed base-address edit")
        << QStringList{"base:2f0", "base=123456789"}
        << "GRD-KTX: base address 2F0 (SW1 levers 1-7: ON OFF OFF OFF OFF ON OFF), IRQ not set, "
           "relay not set";
}

void TestSetupSheet::summaryLine()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, line);
    Apply(steps);
    QCOMPARE(SettingsSummary(*form), line);
}

void TestSetupSheet::copyPutsTheSummaryOnTheClipboard()
{
    Apply({"irq:IRQ7"});
    // The clipboard is cleared first so an older text from Apply or an earlier test cannot match
    // the compare.
    QGuiApplication::clipboard()->clear();
    form->CopySettings1->trigger();
    QCOMPARE(
        QGuiApplication::clipboard()->text(),
        QString("GRD-KTX: base address not set, IRQ7 (cap on pins labelled 7), relay not set"));
}

void TestSetupSheet::leverEdgeWidth_data()
{
    QTest::addColumn<bool>("drawnAtScale");
    QTest::addColumn<int>("width");
    // When the switch is painted at the page's scale, each edge is drawn one image pixel wide.
    QTest::newRow("drawn at 300 dpi") << true << 1;
    // A one-pixel edge in the screen picture becomes a 3 x 3 block when the picture is blown up
    // three times, so its width is 3.
    QTest::newRow("screen picture enlarged") << false << 3;
}

// The measure the page test relies on, on pictures made without a PDF: the switch
// drawn through a scaled painter, and its screen picture blown up.
void TestSetupSheet::leverEdgeWidth()
{
    QFETCH(bool, drawnAtScale);
    QFETCH(int, width);
    Apply({"base:300"});
    // This is 3.125 page pixels per screen pixel, the 300 dpi page over a 96 dpi screen.
    const qreal scale = 300.0 / 96;
    const QSize size = (QSizeF(form->BaseBA->size()) * scale).toSize();
    // The 20-pixel margin holds the (10, 10) origin used both for drawing and for measuring.
    QImage page(size + QSize(20, 20), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The painter lives in its own block so painting has ended before the image is scanned.
        QPainter painter(&page);
        if (drawnAtScale)
            form->BaseBA->PaintScaled(painter, QPointF(10, 10), scale);
        else
            painter.drawImage(QRect(QPoint(10, 10), form->BaseBA->size() * 3),
                              form->BaseBA->grab().toImage());
    }
    // The blown-up picture is measured at scale 3, which matches the size * 3 target rectangle of
    // drawImage.
    const QList<int> widths = LeverEdgeWidths(page, QPointF(10, 10), drawnAtScale ? scale : 3);
    // At least six widths must be found, one for each lever; both ends of a lever may be measured.
    QVERIFY2(widths.size() >= 6, qPrintable(QString::number(widths.size())));
    QCOMPARE(*std::max_element(widths.begin(), widths.end()), width);
    QCOMPARE(*std::min_element(widths.begin(), widths.end()), width);
}

void TestSetupSheet::savedSheetNamesEveryOption_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("start-up") << QStringList{} << QStringList{"not set"};
    QTest::newRow("after choices")
        << QStringList{"base:300", "irq:IRQ5", "relay:Always Energized"}
        << QStringList{"300 hex",
                       "SW1 levers: 1 ON, 2 ON, 3 ON, 4 ON, 5 ON, 6 OFF, 7 OFF (lever 1 is A3, "
                       "lever 7 is A9)",
                       "IRQ5",
                       "Cap on the pin pair labelled 5 of the IRQ 2-7 block; none on the IRQ "
                       "10-15 block",
                       "Always Energized",
                       "JP3: cap on pins 2-3",
                       PortHint(0x300, {}),
                       IrqHint(5, {}),
                       "Relay stays energized; watchdog ignored"};
}

void TestSetupSheet::savedSheetNamesEveryOption()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, texts);
    Apply(steps);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("GRD-KTX-setup.pdf");
    QVERIFY(form->SaveSetupSheet(path));
    // The Hidden flag lists dot files as well, so any temporary file left beside the PDF would
    // make this fail.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"GRD-KTX-setup.pdf"});

    // The sheet must fit on exactly one page.
    QVERIFY(Run("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+1\\n")));
    // simplified() joins the lines and spaces of pdftotext's output, so a phrase broken across
    // lines still matches.
    const QString text = Run("pdftotext", {path, "-"}).simplified();
    for (const QString &expected : QStringList{"GRD-KTX Series Settings Program", "Base Address",
                                               "IRQ Level", "Relay Enabling"} +
                                       texts)
        QVERIFY2(text.contains(expected), qPrintable(expected + " not in: " + text));
    if (steps.isEmpty())
        QCOMPARE(text.count("not set"), 3);
}

void TestSetupSheet::switchOnThePageIsSharpAt300Dpi()
{
    Apply({"base:300", "irq:IRQ12", "relay:Always De-Energized"});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("sheet.pdf");
    QVERIFY(form->SaveSetupSheet(path));
    // With -singlefile, pdftoppm writes page.png without a page-number suffix, which is the name
    // read below.
    Run("pdftoppm", {"-r", "300", "-png", "-singlefile", path, dir.filePath("page")});
    const QImage page(dir.filePath("page.png"));
    QVERIFY(!page.isNull());
    // Tests run in any order: the folder may not exist yet.
    QVERIFY(QDir().mkpath(QStringLiteral(GRD_SCREENSHOTS)));
    QCOMPARE(page.save(QStringLiteral(GRD_SCREENSHOTS "/setup-sheet.png")), true);

    // Where the switch stands on the page, from the layout the sheet was drawn by.
    const QPageLayout pageLayout = SheetPageLayout(DefaultSheetPageSize());
    const QRect printable = pageLayout.paintRectPixels(SHEET_DPI);
    const TSheetLayout layout =
        SheetLayout(SettingsSheet(*form, QDate::currentDate()), printable.size(), SHEET_DPI);
    // The points are used without scaling, so the layout's SHEET_DPI units are taken as pixels of
    // the image rendered at -r 300 above. Option 0 is the one whose picture is the switch.
    const QPoint origin = layout.Options.at(0).PictureOrigin + printable.topLeft();
    const QList<int> widths = LeverEdgeWidths(page, origin, layout.PictureScale);
    QVERIFY2(widths.size() >= 6, qPrintable(QString::number(widths.size())));
    // Only the widest edge is checked here: every edge on the page must be one pixel wide, so no
    // edge is smeared.
    QCOMPARE(*std::max_element(widths.begin(), widths.end()), 1);
}

void TestSetupSheet::printingDrawsTheSamePage()
{
    Apply({"irq:IRQ3"});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    // This goes through PrintSheet and a QPrinter instead of SaveSetupSheet, to show that both
    // paths produce the same text.
    PrintSheet(SettingsSheet(*form, QDate::currentDate()), printer);
    const QString text = Run("pdftotext", {dir.filePath("printed.pdf"), "-"}).simplified();
    for (const char *expected : {"GRD-KTX Series Settings Program", "IRQ Level", "IRQ3"})
        QVERIFY2(text.contains(expected), qPrintable(QString(expected) + " not in: " + text));
}

void TestSetupSheet::picturesOnThePageLookLikeTheirPopups_data()
{
    QTest::addColumn<bool>("printed");
    QTest::newRow("saved sheet") << false;
    QTest::newRow("printed to a PDF file through the printer") << true;
}

// Each option's picture on the page, rendered and brought to the screen's size, is
// the picture of its popup: switch, pins, caps and every label, whole.
void TestSetupSheet::picturesOnThePageLookLikeTheirPopups()
{
    QFETCH(bool, printed);
    Apply({"base:2A8", "irq:IRQ12", "relay:Always Energized"});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("sheet.pdf");
    const TSetupSheet sheet = SettingsSheet(*form, QDate::currentDate());
    QSize area;
    int deviceDpi = 0;
    TRenderedPage page;
    // Each path has its own resolution and printable area, and ToImage needs both to place the
    // layout's rectangles on the rendered image.
    if (printed) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        PrintSheet(sheet, printer);
        deviceDpi = printer.resolution();
        const QRect printable = printer.pageLayout().paintRectPixels(deviceDpi);
        area = printable.size();
        page.Origin = printable.topLeft();
    } else {
        QVERIFY(form->SaveSetupSheet(path));
        deviceDpi = SHEET_DPI;
        const QRect printable = SheetPageLayout(DefaultSheetPageSize()).paintRectPixels(deviceDpi);
        area = printable.size();
        page.Origin = printable.topLeft();
    }
    page.DeviceDpi = deviceDpi;
    page.Dpi = 2 * 96; // twice the screen's size, then brought down to it
    Run("pdftoppm",
        {"-r", QString::number(page.Dpi), "-png", "-singlefile", path, dir.filePath("page")});
    // Converting to RGB32 gives the pixels the same format as the grabbed popups they are compared
    // with.
    page.Image = QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!page.Image.isNull());
    // The layout is made for the same area and resolution that the sheet was drawn with, so its
    // rectangles match the page.
    const TSheetLayout layout = SheetLayout(sheet, area, deviceDpi);

    // For a person to look at: the pictures at 150 dpi, as a printer's page shows them.
    Run("pdftoppm", {"-r", "150", "-png", "-singlefile", path, dir.filePath("page150")});
    const QImage page150(dir.filePath("page150.png"));
    QVERIFY(QDir().mkpath(QStringLiteral(GRD_SCREENSHOTS)));
    const QString kind = printed ? QStringLiteral("printed") : QStringLiteral("saved");
    TRenderedPage at150 = page;
    at150.Dpi = 150;
    // The crop covers the pictures of options 1 and 2 with a 20-pixel margin, and the file name
    // calls them irq and relay.
    QRect pictures = at150.ToImage(layout.Options.at(1).Picture)
                         .united(at150.ToImage(layout.Options.at(2).Picture))
                         .adjusted(-20, -20, 20, 20);
    QVERIFY(page150.copy(pictures).save(
        QStringLiteral(GRD_SCREENSHOTS "/sheet-%1-irq-relay-150dpi.png").arg(kind)));

    for (qsizetype i = 0; i < sheet.Options.size(); ++i) {
        const TSheetOption &option = sheet.Options.at(i);
        // The bounds enclose the option's picture widgets in their panel's coordinates, and the
        // same rectangle is grabbed from the panel.
        const QRect bounds = PictureBounds(option.Picture);
        QVERIFY2(!bounds.isEmpty(), qPrintable(option.Title));
        // This takes the first widget's parent as the panel that holds all of the picture's
        // widgets.
        QWidget *panel = option.Picture.first()->parentWidget();
        const QImage popup = panel->grab(bounds).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage onPage =
            page.Image.copy(page.ToImage(layout.Options.at(i).Picture))
                .scaled(bounds.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
        QVERIFY(onPage.save(QStringLiteral(GRD_SCREENSHOTS "/sheet-%1-%2.png")
                                .arg(kind, option.Title.toLower().replace(' ', '-'))));
        const double share =
            std::max(MismatchShare(popup, onPage, 96), MismatchShare(onPage, popup, 96));
        QVERIFY2(share < 0.05, qPrintable(QStringLiteral("%1: %2 % of the pixels differ")
                                              .arg(option.Title)
                                              .arg(share * 100, 0, 'f', 1)));

        for (QWidget *widget : option.Picture) {
            auto *label = qobject_cast<QLabel *>(widget);
            if (!label)
                continue;
            // The label's geometry is in panel coordinates, so it is moved by the bounds' corner
            // into the grabbed image's coordinates.
            const QRect box = label->geometry().translated(-bounds.topLeft());
            const int screen = InkPixels(popup, box);
            const int paper = InkPixels(onPage, box);
            // The page's ink must be within a factor of two of the screen's. For example, 400 dark
            // pixels on screen allow 200 to 800 on paper; a screen count of zero fails, since the
            // label would then show no text.
            QVERIFY2(screen > 0 && paper * 2 >= screen && paper <= screen * 2,
                     qPrintable(QStringLiteral("label \"%1\": %2 dark pixels on the page, %3 in "
                                               "the popup")
                                    .arg(label->text())
                                    .arg(paper)
                                    .arg(screen)));
        }
    }
}

void TestSetupSheet::failedSaveShowsReasonAndPathAndLeavesNoFile_data()
{
    QTest::addColumn<bool>("olderSheet");
    QTest::newRow("no older sheet") << false;
    QTest::newRow("older sheet stays as it was") << true;
}

void TestSetupSheet::failedSaveShowsReasonAndPathAndLeavesNoFile()
{
    QFETCH(bool, olderSheet);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("GRD-KTX-setup.pdf");
    if (olderSheet) {
        // The older sheet is closed when this block ends, before the save is tried.
        QFile older(path);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older sheet");
    }
    // The owner now has no write permission on the folder, so no file in it can be created,
    // renamed or removed.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
    QStringList shown;
    SetMessageBoxHook([&](const QString &text, const QString &, unsigned flags) {
        shown << text;
        // Error boxes are answered OK and any other box Cancel; the texts are recorded for the
        // checks below.
        return (flags & MB_ICONERROR) ? IDOK : IDCANCEL;
    });

    // The superuser writes anywhere: save as an ordinary user then.
    const bool root = geteuid() == 0;
    if (root)
        QVERIFY(seteuid(65534) == 0);
    const bool saved = form->SaveSetupSheet(path);
    if (root)
        QVERIFY(seteuid(0) == 0);
    // Write permission is given back so QTemporaryDir can remove the folder at the end of the
    // test.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(!saved);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(path), qPrintable(shown.first()));
    // The text after the path must not be empty, so the box names the reason after the path.
    const QString reason = shown.first().section(path, 1).trimmed();
    QVERIFY2(!reason.isEmpty(), qPrintable(shown.first()));
    // After the failed save, the folder holds only what was there before, with no partial or
    // temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             olderSheet ? QStringList{"GRD-KTX-setup.pdf"} : QStringList{});
    if (olderSheet) {
        QFile older(path);
        QVERIFY(older.open(QIODevice::ReadOnly));
        // The older sheet must still have its bytes, not be truncated or replaced.
        QCOMPARE(older.readAll(), QByteArray("older sheet"));
    }
}

GRD_TEST_MAIN(TestSetupSheet)

#include "tst_setupsheet.moc"
