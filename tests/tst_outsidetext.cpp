// Text the program did not write, device names from this computer's lists and file
// paths, is shown as it stands: never taken for HTML, in the popup's status bar, its
// tooltip or a message box.

#include "application.h"
#include "messagebox.h"
#include "setupsheet.h"
#include "template.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include <cerrno>
#include <stdexcept>

namespace {

// What a piece of text looks like once Qt has decided whether it is HTML, as labels
// with automatic format and tooltips decide.
QString AsShown(const QString &text)
{
    // Qt::mightBeRichText picks the format here as an automatic-format label or tooltip would.
    // QTextDocument then drops tags and resolves entities, so "<u>U</u><font color=red>R</font>"
    // comes back as "UR" and "&lt;i&gt;" as "<i>". Text judged plain comes back unchanged.
    QTextDocument document;
    if (Qt::mightBeRichText(text))
        document.setHtml(text);
    else
        document.setPlainText(text);
    return document.toPlainText();
}

// The width in pixels from the first to the last column of `image` that holds ink,
// any colour far from the most common one (the background).
int InkWidth(const QImage &image)
{
    // Counts every pixel colour so the most frequent one can serve as the background. A colour
    // replaces the current pick only with a strictly larger count, so on a tie the smaller QRgb
    // key wins, because QMap iterates keys in order.
    QMap<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    // left starts past the last column and right before the first, so an image with no ink leaves
    // right < left and the function returns 0.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Sums the per-channel differences from the background, ignoring alpha. Black on white
            // gives 765 and counts as ink, while pixels whose channels differ by 120 or less in
            // total are left out.
            const int distance = qAbs(qRed(c) - qRed(background)) +
                                 qAbs(qGreen(c) - qGreen(background)) +
                                 qAbs(qBlue(c) - qBlue(background));
            if (distance > 120) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    // With ink found in columns 3 and 10, the width is 10 - 3 + 1 = 8.
    return right < left ? 0 : right - left + 1;
}

// The first element of each row is the data tag and the second is the name under test. Each name
// holds markup or an entity, so rendering it as HTML would change its width, which the status-bar
// test relies on.
const char *const HOSTILE_NAMES[][2] = {
    {"underline and colour", "<u>U</u><font color=red>R</font>"},
    {"entity", "&lt;i&gt;"},
    {"bold and a picture", "<b>B</b><img src=x>"},
    {"table", "<table><tr><td>T</td></tr></table>"},
};

} // namespace

class TestOutsideText : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void deviceNameInStatusBarShownAsItStands_data();
    void deviceNameInStatusBarShownAsItStands();
    void pathInMessageBoxShownAsItStands_data();
    void pathInMessageBoxShownAsItStands();

private:
    QWidget *OpenBasePopup();

    std::unique_ptr<TMainForm> form;
};

// Creates and shows a fresh main form at its normal size for every data row. It waits until the
// form is active and the EnableHighlight images are ready, so clicks and typing land on a settled
// window.
void TestOutsideText::init()
{
    form = std::make_unique<TMainForm>();
    form->resize(TMainForm::NormalOuterSize);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTRY_VERIFY(form->EnableHighlight->ImagesReady());
}

// Resets the message-box hook and the application's error display to empty values before
// destroying the form, so nothing set during one row carries into the next.
void TestOutsideText::cleanup()
{
    SetMessageBoxHook({});
    TApplication::Instance()->SetErrorDisplay({});
    form.reset();
}

// Clicks the BaseHighlight menu item, then waits up to qWaitFor's default timeout until focus sits
// in the radio panel or one of its children. It returns the panel's top-level window, or nullptr
// if focus never arrived, which callers check with QVERIFY.
QWidget *TestOutsideText::OpenBasePopup()
{
    form->BaseHighlight->MenuItemClick(form->BaseHighlight);
    QWidget *panel = form->BaseHighlight->RadioPanel();
    const bool entered = QTest::qWaitFor([panel] {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == panel || panel->isAncestorOf(focus));
    });
    return entered ? panel->window() : nullptr;
}

void TestOutsideText::deviceNameInStatusBarShownAsItStands_data()
{
    QTest::addColumn<QString>("name");
    for (const auto &row : HOSTILE_NAMES)
        QTest::newRow(row[0]) << QString::fromLatin1(row[1]);
    // Too long for the bar: shortened there, whole in the tooltip.
    QTest::newRow("long, in the tooltip")
        << QStringLiteral("<b>a device</b> whose <i>name</i> runs on <u>and on</u> past the bar");
}

void TestOutsideText::deviceNameInStatusBarShownAsItStands()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Writes a /proc/ioports-style file in which a PCI bus window holds one device at 0300-0307,
    // named by the data row. The form reads it through IoPortsPath, and the interrupts path points
    // at nothing, so only the ports supply text.
    QFile ioports(dir.filePath("ioports"));
    QVERIFY(ioports.open(QIODevice::WriteOnly));
    ioports.write("0000-0cf7 : PCI Bus 0000:00\n  0300-0307 : " + name.toUtf8() + "\n");
    ioports.close();
    form->IoPortsPath = ioports.fileName();
    form->InterruptsPath = QStringLiteral("/nonexistent");

    QWidget *popup = OpenBasePopup();
    QVERIFY(popup);
    // Typing base 300 makes the status line describe ports 300-307, so the expected line is
    // "300-307: used here by " followed by the row's name.
    TypeInto(form->BaseEdit, "300");
    auto *line = popup->findChild<QLabel *>("PopupStatusPanel");
    QVERIFY(line);
    const QString hint = "300-307: used here by " + name;
    // Any difference from the full hint means the bar shortened the text, and the whole hint must
    // then be in the tooltip instead.
    const bool shortened = line->text() != hint;
    QCOMPARE(shortened ? line->toolTip() : line->text(), hint);

    // The picture: the ink spans the text as written, not what HTML would make of it.
    const QFontMetrics metrics = line->fontMetrics();
    // This is a guard for the ink check. Written and HTML-rendered widths must differ by more than
    // 10 px, or the ink width below could not tell the two readings apart.
    const int asWritten = metrics.horizontalAdvance(line->text());
    QVERIFY2(qAbs(asWritten - metrics.horizontalAdvance(AsShown(line->text()))) > 10,
             qPrintable("the row does not tell plain text from HTML: " + line->text() + " | " +
                        AsShown(line->text())));
    // The ink on the grabbed label must span the width of the text as written, within 4 px.
    const int ink = InkWidth(line->grab().toImage());
    QVERIFY2(qAbs(ink - asWritten) <= 4,
             qPrintable(QStringLiteral("ink %1 px, text %2 px").arg(ink).arg(asWritten)));
    // For one data row only, the popup picture is saved into the screenshot directory, which is
    // created first if needed.
    if (QTest::currentDataTag() == QLatin1String("underline and colour")) {
        QVERIFY(QDir().mkpath(QStringLiteral(GRD_SCREENSHOTS)));
        QVERIFY(popup->grab().save(QStringLiteral(GRD_SCREENSHOTS "/outside-text-status.png")));
    }

    if (shortened) {
        // A synthetic tooltip event at the label's centre makes Qt show the tooltip. Because
        // tooltips choose their format automatically, the text is passed through AsShown and must
        // still equal the hint.
        QHelpEvent help(QEvent::ToolTip, line->rect().center(),
                        line->mapToGlobal(line->rect().center()));
        QApplication::sendEvent(line, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(AsShown(QToolTip::text()), hint);
        QToolTip::hideText();
    }
}

void TestOutsideText::pathInMessageBoxShownAsItStands_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("errorDisplay"); // shown by the application's error display
    // Each name yields two rows: one where saving the setup sheet reports the failure, and one
    // where the message goes through the application's error display.
    for (const auto &row : HOSTILE_NAMES) {
        QTest::addRow("save, %s", row[0]) << QString::fromLatin1(row[1]) << false;
        QTest::addRow("error display, %s", row[0]) << QString::fromLatin1(row[1]) << true;
    }
}

void TestOutsideText::pathInMessageBoxShownAsItStands()
{
    QFETCH(QString, name);
    QFETCH(bool, errorDisplay);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder that does not exist: the save fails and names the path.
    const QString path = dir.filePath(name + "/sheet.pdf");
    const QString message = SheetSaveMessage(path, qt_error_string(ENOENT));

    QString shownText;
    Qt::TextFormat shownFormat = Qt::AutoText;
    // The message box runs modally and blocks the call below. A 20 ms timer therefore polls for
    // the active modal QMessageBox, records its label's text and format, and closes it with
    // done(0), letting the blocking call return.
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (auto *label = box->findChild<QLabel *>("qt_msgbox_label")) {
            shownText = label->text();
            shownFormat = label->textFormat();
        }
        box->done(0);
    });
    watcher.start(20);
    // In the error-display rows, the message travels as a std::runtime_error in local 8-bit
    // encoding. In the other rows, SaveSetupSheet must report failure.
    if (errorDisplay)
        TApplication::Instance()->HandleException(
            std::runtime_error(message.toLocal8Bit().toStdString()));
    else
        QVERIFY(!form->SaveSetupSheet(path));
    watcher.stop();

    // Both the exact text and Qt::PlainText are required, so markup in the path is shown literally
    // rather than being interpreted.
    QCOMPARE(shownText, message);
    QCOMPARE(shownFormat, Qt::PlainText);
}

GRD_TEST_MAIN(TestOutsideText)

#include "tst_outsidetext.moc"
