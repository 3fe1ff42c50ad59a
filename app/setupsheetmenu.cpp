// The main window's entries for taking the settings to the bench: the setup sheet
// on the "&File" menu and the one-line summary on the "&Edit" menu.

#include "settingsrecord.h"
#include "template.h"

#include "messagebox.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

void TMainForm::CreateSheetMenus()
{
    // Above "&Exit", with a separator before it.
    SaveSheet1 = new QAction(QStringLiteral("Save Setup &Sheet..."), File1);
    SaveSheet1->setObjectName(QStringLiteral("SaveSheet1"));
    SaveSheet1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    PrintSheet1 = new QAction(QStringLiteral("&Print Setup Sheet..."), File1);
    PrintSheet1->setObjectName(QStringLiteral("PrintSheet1"));
    PrintSheet1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    File1->insertActions(Exit2, {SaveSheet1, PrintSheet1});
    File1->insertSeparator(Exit2);

    // Between "&File" and "&Help"; the group menus of the highlights go before
    // "&Help" later, so the bar reads File, Edit, Settings, Help.
    Edit1 = new QMenu(QStringLiteral("&Edit"), MainMenu1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    MainMenu1->insertMenu(Help1->menuAction(), Edit1);
    CopySettings1 = Edit1->addAction(QStringLiteral("&Copy Settings"));
    CopySettings1->setObjectName(QStringLiteral("CopySettings1"));
    CopySettings1->setShortcut(QKeySequence::Copy);
}

void TMainForm::ConnectSheetHandlers()
{
    connect(SaveSheet1, &QAction::triggered, this, [this] { SaveSheet1Click(SaveSheet1); });
    connect(PrintSheet1, &QAction::triggered, this, [this] { PrintSheet1Click(PrintSheet1); });
    connect(CopySettings1, &QAction::triggered, this,
            [this] { CopySettings1Click(CopySettings1); });
}

QString TMainForm::DefaultSheetPath() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(SetSup->CardName() + QStringLiteral("-setup.pdf"));
}

void TMainForm::SaveSheet1Click(QObject *)
{
    QFileDialog dialog(this, QStringLiteral("Save Setup Sheet"), DefaultSheetPath(),
                       QStringLiteral("PDF documents (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SaveSetupSheet(dialog.selectedFiles().constFirst());
}

bool TMainForm::SaveSetupSheet(const QString &path)
{
    const QString error =
        SaveSheetPdf(SettingsSheet(*this, QDate::currentDate()), path, DefaultSheetPageSize());
    if (error.isEmpty())
        return true;
    ShowMessageBox(SheetSaveMessage(path, error), windowTitle(), MB_OK | MB_ICONERROR);
    return false;
}

void TMainForm::PrintSheet1Click(QObject *)
{
    // Without a printer the print dialog could only write a file: say so, and offer
    // the file Save writes.
    if (!PrintersInstalled()) {
        if (ShowMessageBox(QStringLiteral("No printer is installed on this computer.\n\n"
                                          "Save the setup sheet as a PDF file instead?"),
                           windowTitle(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            SaveSheet1Click(PrintSheet1);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(SetSup->CardName() + QStringLiteral(" setup sheet"));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print Setup Sheet"));
    // Printing to a file offers the file Save offers. Qt's dialog has no call for
    // it; its file name box is found by the name Qt gives it.
    if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
        file->setText(QDir::toNativeSeparators(DefaultSheetPath()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintSheet(SettingsSheet(*this, QDate::currentDate()), printer);
    ReportPrintJob(printer);
}

QString TMainForm::PrintJobMessage(bool failed, const QString &file, const QString &printer)
{
    // The printer's name or the path on a line of its own: a message box shows a
    // first line that looks like markup as markup.
    QString text;
    if (!file.isEmpty())
        text = failed ? QStringLiteral("The setup sheet could not be written to\n%1")
                      : QStringLiteral("The setup sheet was written to\n%1");
    else
        text = failed ? QStringLiteral("The setup sheet could not be handed to the printer\n%1")
                      : QStringLiteral("The setup sheet was sent to the printer\n%1");
    return text.arg(file.isEmpty() ? printer : QDir::toNativeSeparators(file));
}

void TMainForm::ReportPrintJob(const QPrinter &printer)
{
    const bool failed = printer.printerState() == QPrinter::Error;
    ShowMessageBox(PrintJobMessage(failed, printer.outputFileName(), printer.printerName()),
                   windowTitle(), MB_OK | (failed ? MB_ICONERROR : MB_ICONINFORMATION));
}

void TMainForm::CopySettings1Click(QObject *)
{
    QGuiApplication::clipboard()->setText(SettingsSummary(*this));
}
