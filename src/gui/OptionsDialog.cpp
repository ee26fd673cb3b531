#include "OptionsDialog.h"

#include "Artwork.h"
#include "GamePaths.h"
#include "Prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

namespace tiefensang {

namespace {

const QString kDefaultText = QStringLiteral("Tiefensang");

// Drive letters exist where the file system's roots are named like "C:/".
bool HasDriveLetters() {
    static const QRegularExpression driveRoot(QStringLiteral("^[A-Za-z]:[/\\\\]?$"));
    const QFileInfoList drives = QDir::drives();
    return !drives.isEmpty() && driveRoot.match(drives.front().path()).hasMatch();
}

QLabel* MakeLabel(const QString& text, const QRect& geometry, Qt::Alignment alignment, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

QIcon FolderIcons::icon(IconType type) const {
    if (type == Drive || type == Computer) {
        return QFileIconProvider::icon(type);
    }
    if (m_folder.isNull()) {
        m_folder = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    }
    return m_folder;
}

QIcon FolderIcons::icon(const QFileInfo& info) const {
    return icon(info.isRoot() ? Drive : Folder);
}

OptionsDialog::OptionsDialog(Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_prompts(prompts) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowIcon(ProgramIcon());
    setModal(true);
    setFixedSize(361, 347);
    setFont(ArialFont(8.25));

    m_cmdClose = new QPushButton(QStringLiteral("Close"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setGeometry(272, 8, 81, 25);
    m_cmdClose->setDefault(true);
    m_cmdClose->setAutoDefault(true);
    connect(m_cmdClose, &QPushButton::clicked, this, &OptionsDialog::CloseClicked);

    m_lblFileName = MakeLabel(QStringLiteral("Filename"), QRect(16, 16, 49, 17), Qt::AlignRight, this);
    m_lblFileName->setObjectName(QStringLiteral("lblFileName"));
    m_txtFileName = new QLineEdit(this);
    m_txtFileName->setObjectName(QStringLiteral("txtFileName"));
    m_txtFileName->setGeometry(72, 15, 105, 19);

    m_lblDescription = MakeLabel(QStringLiteral("Title"), QRect(8, 40, 57, 17), Qt::AlignRight, this);
    m_lblDescription->setObjectName(QStringLiteral("lblDescription"));
    m_txtDescription = new QLineEdit(this);
    m_txtDescription->setObjectName(QStringLiteral("txtDescription"));
    m_txtDescription->setGeometry(72, 39, 169, 19);
    connect(m_txtDescription, &QLineEdit::textEdited, this, &OptionsDialog::KeepTitleOnOneLine);

    m_lblGame = MakeLabel(QStringLiteral("Location:"), QRect(16, 64, 105, 17), Qt::AlignLeft, this);
    m_lblGame->setObjectName(QStringLiteral("lblGame"));

    m_directories = new QFileSystemModel(this);
    // Hidden directories too: on a desktop without drive letters the game usually lives in a
    // hidden Windows prefix.
    m_directories->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives | QDir::Hidden);
    m_directories->setReadOnly(true);
    // The chooser shows a snapshot: watching busy directories such as /tmp would keep the program
    // working while it sits idle, and so would looking up a themed icon for every entry.
    m_directories->setOption(QFileSystemModel::DontWatchForChanges);
    m_directories->setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
    m_directories->setIconProvider(&m_icons);
    m_directories->setRootPath(QString());

    m_dirGame = new QTreeView(this);
    m_dirGame->setObjectName(QStringLiteral("dirGame"));
    m_dirGame->setModel(m_directories);
    for (int column = 1; column < m_directories->columnCount(); ++column) {
        m_dirGame->hideColumn(column);
    }
    m_dirGame->header()->hide();
    m_dirGame->setUniformRowHeights(true);
    m_dirGame->setSortingEnabled(true);
    m_dirGame->sortByColumn(0, Qt::AscendingOrder);
    connect(m_dirGame->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { DirectoryChanged(current); });

    if (HasDriveLetters()) {
        m_drvGame = new QComboBox(this);
        m_drvGame->setObjectName(QStringLiteral("drvGame"));
        m_drvGame->setGeometry(16, 80, 329, 21);
        for (const QFileInfo& drive : QDir::drives()) {
            m_drvGame->addItem(QDir::toNativeSeparators(drive.path()), drive.path());
        }
        connect(m_drvGame, &QComboBox::activated, this, &OptionsDialog::DriveChosen);
        m_dirGame->setGeometry(16, 104, 329, 231);
        m_dirGame->setRootIndex(m_directories->index(m_drvGame->currentData().toString()));
    } else {
        // Without drives the tree starts at the root and takes the drive chooser's place as well.
        m_dirGame->setGeometry(16, 80, 329, 255);
        m_dirGame->expand(m_directories->index(QDir::rootPath()));
    }
    // Until a game directory is chosen, the tree opens at the user's home, where a search usually
    // begins; nothing is chosen by that.
    m_dirGame->scrollTo(m_directories->index(QDir::homePath()), QAbstractItemView::PositionAtTop);

    if (m_txtDescription->text().isEmpty()) {
        m_txtDescription->setText(kDefaultText);
    }
    if (m_txtFileName->text().isEmpty()) {
        m_txtFileName->setText(kDefaultText);
    }
}

OptionsDialog::~OptionsDialog() {
    // The model's gatherer thread asks the icon provider, which is a member: the model goes first.
    m_dirGame->setModel(nullptr);
    delete m_directories;
}

QString OptionsDialog::FileName() const {
    return m_txtFileName->text();
}

void OptionsDialog::SetFileName(const QString& fileName) {
    m_txtFileName->setText(fileName);
}

// The title stands on key lines of the scenario and mission files, where a line break would start
// lines of its own (even new sections). A one-line box cannot show a break anyway, so one that comes
// in with pasted text becomes a blank.
void OptionsDialog::KeepTitleOnOneLine(const QString& text) {
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))) {
        return;
    }
    QString oneLine = text;
    oneLine.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const int cursor = m_txtDescription->cursorPosition();
    m_txtDescription->setText(oneLine);
    m_txtDescription->setCursorPosition(std::min(cursor, static_cast<int>(oneLine.size())));
}

QString OptionsDialog::Title() const {
    return m_txtDescription->text();
}

void OptionsDialog::SetTitle(const QString& title) {
    m_txtDescription->setText(title);
}

void OptionsDialog::SetChoosersTo(const QString& directory) {
    const QModelIndex index = m_directories->index(QDir::fromNativeSeparators(directory));
    if (!index.isValid()) {
        // A directory that is gone: the chooser stays where it is and GamePath keeps the stored text,
        // so the game directory test fails and says so.
        return;
    }
    if (m_drvGame != nullptr) {
        const int drive = m_drvGame->findText(directory.left(1), Qt::MatchStartsWith);
        if (drive >= 0) {
            m_drvGame->setCurrentIndex(drive);
            m_dirGame->setRootIndex(m_directories->index(m_drvGame->itemData(drive).toString()));
        }
    }
    m_dirGame->setCurrentIndex(index);
    m_dirGame->scrollTo(index, QAbstractItemView::PositionAtCenter);
    m_dirGame->expand(index);
}

void OptionsDialog::ShowModally() {
    const QWidget* over = parentWidget() != nullptr && parentWidget()->isVisible() ? parentWidget() : nullptr;
    const QRect area = over != nullptr ? over->frameGeometry() : screen()->availableGeometry();
    move(area.center() - rect().center());
    exec();
}

void OptionsDialog::reject() {
    CloseClicked();
}

void OptionsDialog::closeEvent(QCloseEvent* event) {
    if (!isVisible() || m_endRequested) {
        event->accept();
        return;
    }
    event->ignore();
    CloseClicked();
}

void OptionsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The tree fills in while it loads, which pushes the chosen directory away; it opens centred on it.
    if (m_dirGame->currentIndex().isValid()) {
        m_dirGame->scrollTo(m_dirGame->currentIndex(), QAbstractItemView::PositionAtCenter);
    }
}

void OptionsDialog::CloseClicked() {
    if (IsGameDirectory(m_gamePath.toStdString())) {
        done(QDialog::Accepted);
        return;
    }
    if (!m_prompts.AskYesNo("No valid Silent Hunter II directory selected.\r\nContinue?")) {
        return;
    }
    m_endRequested = true;
    done(QDialog::Rejected);
    emit EndProgramRequested();
}

void OptionsDialog::DirectoryChanged(const QModelIndex& current) {
    if (current.isValid()) {
        m_gamePath = QDir::toNativeSeparators(m_directories->filePath(current));
    }
}

void OptionsDialog::DriveChosen(int index) {
    const QString drive = m_drvGame->itemData(index).toString();
    const QModelIndex root = m_directories->index(drive);
    m_dirGame->setRootIndex(root);
    m_dirGame->setCurrentIndex(root);
}

} // namespace tiefensang
