#include "gui/MainWindow.h"

#include "gui/Artwork.h"
#include "gui/BackgroundPicture.h"
#include "gui/OptionsDialog.h"
#include "gui/PictureButton.h"
#include "gui/ValueBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <optional>

namespace tiefensang {

namespace {

constexpr int kWindowWidth = 622;
constexpr int kWindowHeight = 438;
constexpr int kFirstRowTop = 120;
constexpr int kRowHeight = 22;

const QString kValueBoxStyle =
    QStringLiteral("QLineEdit { background: rgb(100, 100, 100); color: rgb(255, 255, 0);"
                   " border: none; padding: 0px; margin: 0px; }");
const QString kFocusFrameStyle =
    QStringLiteral("QLabel { background: transparent; border: 1px solid rgb(255, 255, 0); }");
const QString kLabelStyle = QStringLiteral("QLabel { background: transparent; color: rgb(255, 255, 0); }");
const QString kStatusStyle =
    QStringLiteral("QLabel { background: rgb(100, 100, 100); color: rgb(255, 255, 0);"
                   " border: 1px solid rgb(20, 16, 10); }");

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

std::optional<DesktopKey> KeyOf(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_M && modifiers == Qt::ControlModifier) {
        return DesktopKey::Map;
    }
    if (key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && modifiers == Qt::ShiftModifier)) {
        return DesktopKey::PreviousRow;
    }
    if (modifiers != Qt::NoModifier) {
        return std::nullopt;
    }
    switch (key.key()) {
    case Qt::Key_F1:
        return DesktopKey::Help;
    case Qt::Key_Escape:
        return DesktopKey::Close;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return DesktopKey::Generate;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return DesktopKey::StepUp;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        return DesktopKey::StepDown;
    case Qt::Key_Tab:
        return DesktopKey::NextRow;
    default:
        return std::nullopt;
    }
}

} // namespace

MainWindow::MainWindow(ProgramEnvironment environment)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_environment(std::move(environment)),
      m_prompts(this, [this](const QString& text) { ShowStatusText(text); }),
      m_session(m_environment.ForSession(), *this, m_prompts) {
    setObjectName(QStringLiteral("frmRandom"));
    setWindowTitle(QStringLiteral("Tiefensang"));
    setWindowIcon(ProgramIcon());
    setFixedSize(kWindowWidth, kWindowHeight);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    const qreal ratio = devicePixelRatioF();
    m_imgMain = new BackgroundPicture(this);
    m_imgMain->setObjectName(QStringLiteral("imgMain"));
    m_imgMain->setPixmap(
        RenderArtwork(QStringLiteral("background"), QSize(kWindowWidth, kWindowHeight), ratio));

    m_txtDummy = new QLineEdit(this);
    m_txtDummy->setObjectName(QStringLiteral("txtDummy"));
    m_txtDummy->setGeometry(0, 0, 49, 19);
    m_txtDummy->setFocusPolicy(Qt::StrongFocus);

    m_lblStatus = new QLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setGeometry(240, 400, 193, 20);
    m_lblStatus->setFont(ArialFont(9.75, true));
    m_lblStatus->installEventFilter(this);
    m_txtDummy->installEventFilter(this);

    auto* focusFrame = new QLabel(this);
    focusFrame->setObjectName(QStringLiteral("focusFrame"));
    focusFrame->setStyleSheet(kFocusFrameStyle);
    focusFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    focusFrame->hide();
    m_focusFrame = focusFrame;
    connect(m_imgMain, &BackgroundPicture::DragStarted, this, [this] { m_userMoving = true; });

    CreateButton("imgHelp", QStringLiteral("button-help"), 240);
    CreateButton("imgOptions", QStringLiteral("button-options"), 272);
    CreateButton("imgDefaults", QStringLiteral("button-defaults"), 304);
    m_imgGenerate = CreateButton("imgGenerate", QStringLiteral("button-generate"), 336);
    CreateButton("imgClose", QStringLiteral("button-close"), 368);
    connect(findChild<PictureButton*>(QStringLiteral("imgHelp")), &PictureButton::Activated, this,
            &MainWindow::ShowHelp);
    connect(findChild<PictureButton*>(QStringLiteral("imgOptions")), &PictureButton::Activated, this,
            &MainWindow::OpenOptions);
    connect(findChild<PictureButton*>(QStringLiteral("imgDefaults")), &PictureButton::Activated, this,
            &MainWindow::RestoreDefaults);
    connect(m_imgGenerate, &PictureButton::Activated, this, &MainWindow::Generate);
    connect(findChild<PictureButton*>(QStringLiteral("imgClose")), &PictureButton::Activated, this,
            &MainWindow::CloseProgram);
}

MainWindow::~MainWindow() = default;

PictureButton* MainWindow::CreateButton(const char* name, const QString& picture, int top) {
    auto* button = new PictureButton(RenderArtwork(picture, QSize(113, 33), devicePixelRatioF()),
                                     PictureButton::Trigger::LeftClick, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(456, top, 115, 35);
    return button;
}

bool MainWindow::Start() {
    m_lblStatus->hide();
    m_lblStatus->setAlignment(Qt::AlignCenter);
    m_lblStatus->setStyleSheet(kStatusStyle);

    CreateRows();
    if (!m_rows.empty()) {
        m_txtDummy->move(m_rows.front().Value->pos());
    }
    m_txtDummy->lower();

    if (!m_session.Start()) {
        return false;
    }
    m_txtDummy->setFocus(Qt::OtherFocusReason);
    ShowFocus();
    return true;
}

// Where the user last dragged the window, while that place is still on a screen; centred otherwise.
void MainWindow::ShowCentred() {
    const std::optional<WindowPosition> kept = m_session.MainWindowPosition();
    const QRect keptArea = kept ? QRect(QPoint(kept->Left, kept->Top), size()) : QRect();
    if (kept && QGuiApplication::screenAt(keptArea.center()) != nullptr) {
        move(keptArea.topLeft());
    } else {
        const QRect screenArea = screen()->availableGeometry();
        move(screenArea.center() - rect().center());
    }
    show();
}

void MainWindow::CreateRows() {
    const qreal ratio = devicePixelRatioF();
    const QPixmap upPicture = RenderArtwork(QStringLiteral("arrow-up"), QSize(15, 20), ratio);
    const QPixmap downPicture = RenderArtwork(QStringLiteral("arrow-down"), QSize(15, 20), ratio);
    for (int c = 0; c < m_session.ChoiceCount(); ++c) {
        const int top = kFirstRowTop + kRowHeight * c;
        const QString index = QString::number(c);
        ChoiceRow row{};

        row.Label = new QLabel(Utf8(m_session.ChoiceLabel(c)), this);
        row.Label->setObjectName(QStringLiteral("lblChoice") + index);
        row.Label->setGeometry(22, top, 119, 22);
        row.Label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        row.Label->setStyleSheet(kLabelStyle);
        row.Label->setFont(ArialFont(9, false));
        // The labels are part of the picture: a drag that starts on one moves the window too.
        row.Label->setAttribute(Qt::WA_TransparentForMouseEvents);

        row.Value = new ValueBox(m_txtDummy, this);
        row.Value->setObjectName(QStringLiteral("txtChoice") + index);
        row.Value->setGeometry(144, top, 113, 15);
        row.Value->setStyleSheet(kValueBoxStyle);
        row.Value->setFont(ArialFont(9, false));

        row.Up = new PictureButton(upPicture, PictureButton::Trigger::AnyButtonRelease, this);
        row.Up->setObjectName(QStringLiteral("imgUp") + index);
        row.Up->setGeometry(256, top, 17, 22);
        row.Down = new PictureButton(downPicture, PictureButton::Trigger::AnyButtonRelease, this);
        row.Down->setObjectName(QStringLiteral("imgDown") + index);
        row.Down->setGeometry(272, top, 17, 22);
        // An arrow's row takes the focus, so that the keys go on where the mouse left off.
        connect(row.Up, &PictureButton::Activated, this, [this, c] {
            m_session.FocusRow(c);
            m_session.StepChoice(c, true);
        });
        connect(row.Down, &PictureButton::Activated, this, [this, c] {
            m_session.FocusRow(c);
            m_session.StepChoice(c, false);
        });
        const QString tip = Utf8(m_session.ChoiceToolTip(c));
        for (QWidget* widget : {static_cast<QWidget*>(row.Value), static_cast<QWidget*>(row.Up),
                                static_cast<QWidget*>(row.Down)}) {
            widget->setToolTip(tip);
        }

        for (QWidget* widget : {static_cast<QWidget*>(row.Label), static_cast<QWidget*>(row.Value),
                                static_cast<QWidget*>(row.Up), static_cast<QWidget*>(row.Down)}) {
            widget->show();
            widget->raise();
        }
        m_rows.push_back(row);
    }
}

OptionsDialog& MainWindow::Options() {
    if (m_options == nullptr) {
        m_options = new OptionsDialog(m_session, this);
    }
    return *m_options;
}

void MainWindow::ShowStatusText(const QString& text) {
    m_lblStatus->setText(text);
    m_lblStatus->show();
    m_lblStatus->raise();
}

bool MainWindow::OpenDocument(const std::string& path) {
    return m_environment.OpenUrl && m_environment.OpenUrl(QUrl::fromLocalFile(Utf8(path)));
}

bool MainWindow::StartProgram(const std::string& path) {
    // The desktop starts a program file that it is handed, as the game's own tools do.
    return OpenDocument(path);
}

void MainWindow::ShowOptionsDialog() {
    Options().ShowModally();
}

void MainWindow::MoveDirectoryChooser(const std::string& directory) {
    Options().SetChoosersTo(Utf8(directory));
}

void MainWindow::ShowValues() {
    for (std::size_t c = 0; c < m_rows.size(); ++c) {
        m_rows[c].Value->setText(Utf8(m_session.ChoiceValue(static_cast<int>(c))));
    }
    ShowFocus();
    // The settings reader fills the dialog's boxes, which creates the dialog at start-up.
    Options().ShowSettings();
}

// The frame runs round the whole row, label, box and arrows, a pixel outside them and above them.
void MainWindow::ShowFocus() {
    const int row = m_session.FocusedRow();
    if (row < 0 || row >= static_cast<int>(m_rows.size())) {
        m_focusFrame->hide();
        return;
    }
    m_focusFrame->setGeometry(19, kFirstRowTop + kRowHeight * row - 1, 273, kRowHeight + 2);
    m_focusFrame->show();
    m_focusFrame->raise();
}

void MainWindow::ShowGenerating(bool running) {
    m_imgGenerate->setVisible(!running);
    if (!running) {
        // The seed of the run that ended, and the way to its map.
        m_lblStatus->setToolTip(Utf8(m_session.StatusToolTip()));
        m_lblStatus->setCursor(m_session.MapAvailable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void MainWindow::EndProgram() {
    if (m_options != nullptr) {
        m_options->close();
    }
    close();
    QCoreApplication::quit();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_imgMain->move(0, 0);
    m_imgMain->resize(size());
    m_imgMain->lower();
    m_txtDummy->lower();
}

bool MainWindow::HandleKey(const QKeyEvent& key) {
    const std::optional<DesktopKey> desktopKey = KeyOf(key);
    if (!desktopKey) {
        return false;
    }
    m_session.PressKey(*desktopKey);
    return true;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (HandleKey(*event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtDummy && event->type() == QEvent::KeyPress) {
        return HandleKey(static_cast<const QKeyEvent&>(*event));
    }
    if (watched == m_lblStatus && event->type() == QEvent::MouseButtonRelease &&
        static_cast<const QMouseEvent&>(*event).button() == Qt::LeftButton) {
        m_session.OpenMap();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (m_userMoving) {
        m_session.SetMainWindowPosition(WindowPosition{pos().x(), pos().y()});
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A window manager's close (the window has no close box, but Alt+F4 exists) is the Close command.
    if (!m_session.Ended()) {
        m_session.CloseProgram();
    }
    event->accept();
}

} // namespace tiefensang
