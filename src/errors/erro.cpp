/*
 * Shows an application error in a borderless modal window, using the text the database returns for
 * it. Translate turns the exception into a message and picks the path: a message with CTB_ONLINE
 * has its accounting inconsistencies stored, reviewed and then deleted, while other messages go
 * straight to the translation. The review path also falls back on showTranslation when it fails.
 * That method sets sMensagemTecnica and Memo1 before the window opens, and technicalText later
 * joins the two for the clipboard, so they must describe the same error.
 */
#include "erro.h"

#include "processar_contabilizacao_inconsistencia.h"
#include "session/database_name.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/seams/modal.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace norva::errors {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Runs one PL/SQL block on a query of its own, with no parameters and no result. A database error
// leaves as an exception, and reviewInconsistencies depends on that to choose what to show next.
void executeBlock(const QString& text)
{
    db::Query block(nullptr, session::kDatabaseName);
    block.setSql(text);
    block.execSql();
}

} // namespace

// Widgets and actions are created without captions. The closing retranslateUi call sets them, so
// it must stay after the last widget and action it touches.
TF_Erro::TF_Erro(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setBorder(Border::Fixed);
    setClientSize(420, 190);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->lower();
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(40, 40));
    Image2->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Image2->setFixedWidth(56);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // The custom policy replaces the editor's built-in menu with a signal, which the connection
    // further down uses to open PopupMenu1.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Text, QColor(0, 0, 128));
    memoPalette.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memoPalette);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFixedSize(80, 26);
    ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Enter first: the menu shows the first short-cut.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    // A popup menu that hangs on no menu bar does not make its actions' short-cuts work while it
    // is closed. Adding the action to the window as well lets Enter trigger it at any time the
    // window is active.
    addAction(Fechar1);
    // Enter closes also while the window is not the active one (the
    // short-cut needs it active).
    setKeyPreview(true);
    ui::connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });
    ui::connectGuarded(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });

    auto* body = new QHBoxLayout;
    body->addWidget(Image2);
    body->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    retranslateUi();
}

void TF_Erro::retranslateUi()
{
    ui::Form::retranslateUi();
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::paintEvent(QPaintEvent*)
{
    // The background picture: white with a soft band along the left and a
    // thin frame, so the borderless window stands out from what is behind.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QLinearGradient band(0, 0, 72, 0);
    band.setColorAt(0, QColor(214, 226, 244));
    band.setColorAt(1, Qt::white);
    painter.fillRect(QRect(0, 0, 72, height()), band);
    painter.setPen(QColor(0, 0, 128));
    // A one-pixel outline is drawn one pixel past the rectangle's width and height. At 420 by 190
    // the rectangle is therefore cut to 419 by 189, or the right and bottom sides would fall
    // outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Returns true only for the two Enter keys, after closing the window; other keys return false with
// nothing done.
bool TF_Erro::FormKeyPress(QKeyEvent& event)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    SpeedButton1Click();
    return true;
}

void TF_Erro::Translate(QObject* sender, std::exception_ptr error)
{
    Q_UNUSED(sender);
    const QString message = ui::exceptionMessage(error);
    // The marker is matched anywhere in the message, but in this exact upper case.
    if (!message.contains(QStringLiteral("CTB_ONLINE"))) {
        showTranslation(message);
        return;
    }
    reviewInconsistencies(message);
}

void TF_Erro::showTranslation(const QString& message)
{
    // Stored before the database is asked, so the copy command has the raw message even when the
    // translation fails.
    sMensagemTecnica = message;
    try {
        db::Query translation(nullptr, session::kDatabaseName);
        translation.setSql(QStringLiteral("select norva.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        // Bound as a parameter, so quotes inside the error message cannot break the statement.
        translation.paramByName(QStringLiteral("1")).setValue(db::Value(message));
        translation.open();
        Memo1->setPlainText(translation.fieldByName(QStringLiteral("mensagem")).asString());
    } catch (...) {
        // The database may be what failed: the raw text follows, so the
        // user is not left with nothing.
        Memo1->setPlainText(tr("Não foi possível traduzir a mensagem de erro. Mensagem original:") + kCrLf + message);
    }
    // Blocks until the user closes the window. One Translate call can come here twice, first for
    // the original error and then for a failed clean-up, and the second pass overwrites both
    // texts.
    ui::execModal(*this);
}

void TF_Erro::reviewInconsistencies(const QString& message)
{
    // Turns true only at the end of the try block, so an exception in the storing, the query or
    // the review window leads to the original message.
    bool reviewed = false;
    try {
        // The two spaces before the package name keep it apart from BEGIN in the joined text. END
        // needs none, as it follows a semicolon.
        executeBlock(QStringLiteral("BEGIN") + QStringLiteral("  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
                     + QStringLiteral("END;"));
        // The review window goes when this scope ends, whatever happened.
        std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> review(
            new TF_ProcessarContabilizacaoInconsistencia(this));
        // The review's constructor has already opened this query; closing and opening it reads the
        // rows again.
        review->Q_Inconsistencia->close();
        review->Q_Inconsistencia->open();
        if (review->Q_Inconsistencia->recordCount() > 0)
            ui::execModal(*review);
        reviewed = true;
    } catch (...) {
        // Without the review the user would not learn that the save failed:
        // the original message is shown instead.
    }
    if (!reviewed)
        showTranslation(message);
    // Emptying the table must not fail unseen: its rows would come back
    // in the next review.
    try {
        // Runs after the review has closed, because the review reads this same table, and it runs
        // whether or not the review succeeded.
        executeBlock(QStringLiteral("BEGIN") + QStringLiteral("  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
                     + QStringLiteral("  DELETE NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
    } catch (...) {
        showTranslation(ui::exceptionMessage(std::current_exception()));
    }
}

QString TF_Erro::technicalText() const
{
    // The shown text keeps its lines, each ended as the clipboard's lines are.
    QString shown = Memo1->toPlainText();
    // The editor returns its lines separated by a single line feed, so a shown text of "A" and "B"
    // becomes A, CR LF, B. The raw message below is copied as it was received.
    shown.replace(QLatin1Char('\n'), kCrLf);
    return QStringLiteral("****** Mensagem Exibida ******") + kCrLf + shown + kCrLf + kCrLf
           + QStringLiteral("****** Mensagem Técnica ******") + kCrLf + sMensagemTecnica + kCrLf;
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QGuiApplication::clipboard()->setText(technicalText());
}

void TF_Erro::SpeedButton1Click()
{
    accept();
}

} // namespace norva::errors
