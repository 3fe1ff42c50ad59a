// Printing the setup sheet from the File menu: without a printer the program says
// so and offers to save the sheet instead; with one, printing to a file offers the
// file Save offers, and a job handed over is reported.

#include "messagebox.h"
#include "template.h"
#include "testsupport.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QtTest>

// Each test gets a fresh, shown main form. Message boxes go through a hook that records their text
// and answers with FAnswer, so no modal box blocks the run.
class TestPrintSheet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void withoutPrinterOffersToSave_data();
    void withoutPrinterOffersToSave();
    void printToFileOffersSavesFileAndReportsIt();
    void jobMessageNamesWhereTheSheetWent_data();
    void jobMessageNamesWhereTheSheetWent();

private:
    // Temporary folder that serves as HOME for the whole run; it is removed when the test object
    // is destroyed.
    QTemporaryDir FHome;
    std::unique_ptr<TMainForm> form;
    QStringList FMessages;
    // The answer every hooked message box returns. The default IDNO means a test that does not set
    // it declines any question.
    int FAnswer = IDNO;
};

void TestPrintSheet::initTestCase()
{
    // The sheet goes into the home folder here (there is no documents folder).
    QVERIFY(FHome.isValid());
    // Set before any form is created, so the default sheet path and the settings both land inside
    // the temporary folder and not in the real home.
    qputenv("HOME", FHome.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", FHome.filePath(QStringLiteral(".config")).toLocal8Bit());
}

void TestPrintSheet::init()
{
    form = std::make_unique<TMainForm>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    FMessages.clear();
    // The lambda captures this and keeps each text in order. cleanup clears it, so the next test
    // starts with no hook.
    SetMessageBoxHook([this](const QString &text, const QString &, unsigned) {
        FMessages << text;
        return FAnswer;
    });
    // Removes any sheet left by an earlier row, so the checks on whether the file exists see only
    // this test's work.
    QFile::remove(form->DefaultSheetPath());
}

void TestPrintSheet::cleanup()
{
    // The hook is cleared before the form is destroyed, so nothing during teardown reaches a hook
    // that is being cleared.
    SetMessageBoxHook({});
    form.reset();
}

void TestPrintSheet::withoutPrinterOffersToSave_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("save instead") << int(IDYES);
    QTest::newRow("declined") << int(IDNO);
}

void TestPrintSheet::withoutPrinterOffersToSave()
{
    QFETCH(int, answer);
    // Forces the no-printer branch whatever printers this machine has.
    form->PrintersInstalled = [] { return false; };
    FAnswer = answer;
    QString offered;
    bool printDialog = false;
    QObject watches; // the watches end with the test
    // Both watches must be in place before the trigger, because trigger runs the whole action and
    // any modal dialog opens inside it.
    WhenModalShows<QFileDialog>(&watches, [&](QFileDialog *dialog) {
        offered = dialog->selectedFiles().value(0);
        static_cast<QDialog *>(dialog)->accept(); // as its Save button does
    });
    // Records whether a print dialog appeared and rejects it, so the test cannot hang on it.
    WhenModalShows<QPrintDialog>(&watches, [&](QPrintDialog *dialog) {
        printDialog = true;
        dialog->reject();
    });
    form->PrintSheet1->trigger();

    // Exactly one message, even when the user answers Yes: saving after the question adds no
    // further box.
    QCOMPARE(FMessages.size(), 1);
    QVERIFY2(FMessages[0].startsWith("No printer is installed on this computer."),
             qPrintable(FMessages[0]));
    QVERIFY(FMessages[0].contains("Save the setup sheet as a PDF file instead?"));
    QVERIFY(!printDialog);
    const QString path = form->DefaultSheetPath();
    // The default sheet sits in HOME and is named after the model, for example
    // <home>/GRD-KTX-setup.pdf.
    QCOMPARE(path, FHome.filePath("GRD-KTX-setup.pdf"));
    if (answer == IDYES) {
        // The Save dialog, with Save's file, and the sheet saved there.
        QCOMPARE(offered, path);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Every PDF file starts with these five bytes, so this shows a real PDF was written and
        // not an empty file.
        QVERIFY(saved.read(5) == "%PDF-");
    } else {
        // When the user declines, no Save dialog opens and no file appears.
        QVERIFY(offered.isEmpty());
        QVERIFY(!QFile::exists(path));
    }
}

void TestPrintSheet::printToFileOffersSavesFileAndReportsIt()
{
    form->PrintersInstalled = [] { return true; };
    QString offered;
    QObject watches;
    WhenModalShows<QPrintDialog>(&watches, [&](QPrintDialog *dialog) {
        // Finds the print dialog's file-name box by its object name. If the box is absent, a
        // marker text makes the comparison below fail with a readable value.
        auto *file = dialog->findChild<QLineEdit *>("filename");
        offered = file ? file->text() : QStringLiteral("(no file name box)");
        // Qt's own entry for printing to a file, whatever printers this computer has.
        if (auto *printers = dialog->findChild<QComboBox *>("printers"))
            printers->setCurrentIndex(printers->count() - 1);
        dialog->accept();
    });
    form->PrintSheet1->trigger();

    const QString path = form->DefaultSheetPath();
    // The dialog shows the path with native separators, so the expected value is converted the
    // same way.
    QCOMPARE(offered, QDir::toNativeSeparators(path));
    // After the job is handed over, the only message is the report naming the file that was
    // written.
    QCOMPARE(FMessages, QStringList{"The setup sheet was written to\n" + path});
    QFile printed(path);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    QVERIFY(printed.read(5) == "%PDF-");
}

void TestPrintSheet::jobMessageNamesWhereTheSheetWent_data()
{
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("message");
    QTest::newRow("sent to a printer") << false << ""
                                       << "Office_Laser"
                                       << "The setup sheet was sent to the printer\nOffice_Laser";
    QTest::newRow("printer failed")
        << true << ""
        << "Office_Laser"
        << "The setup sheet could not be handed to the printer\nOffice_Laser";
    // This row gives both a file and a printer and expects the file: a non-empty file name takes
    // precedence over the printer name.
    QTest::newRow("written to a file") << false << "/tmp/sheet.pdf"
                                       << "Office_Laser"
                                       << "The setup sheet was written to\n/tmp/sheet.pdf";
    QTest::newRow("file failed") << true << "/tmp/sheet.pdf"
                                 << ""
                                 << "The setup sheet could not be written to\n/tmp/sheet.pdf";
    // A printer name that looks like markup must pass through unchanged.
    QTest::newRow("printer name like markup")
        << false << ""
        << "<b>Lab</b>"
        << "The setup sheet was sent to the printer\n<b>Lab</b>";
}

void TestPrintSheet::jobMessageNamesWhereTheSheetWent()
{
    QFETCH(bool, failed);
    QFETCH(QString, file);
    QFETCH(QString, printer);
    QFETCH(QString, message);
    // PrintJobMessage is static, so these rows need no printer and no dialog.
    const QString text = TMainForm::PrintJobMessage(failed, file, printer);
    QCOMPARE(text, message);
    // A message box shows it as plain text, whatever the name looks like.
    QVERIFY(!Qt::mightBeRichText(text));
}

GRD_TEST_MAIN(TestPrintSheet)
#include "tst_printsheet.moc"
