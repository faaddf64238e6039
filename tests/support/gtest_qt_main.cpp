#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

// What a modal window says: its title and the texts of its labels and fields.
QString textsOf(QWidget *w)
{
    QStringList parts{QStringLiteral("\"%1\"").arg(w->windowTitle())};
    if (auto *box = qobject_cast<QMessageBox *>(w))
        parts << box->text() << box->informativeText();
    for (const QLabel *l : w->findChildren<QLabel *>())
        if (l->isVisible() && !l->text().isEmpty())
            parts << l->text();
    for (const QLineEdit *e : w->findChildren<QLineEdit *>())
        if (e->isVisible() && !e->text().isEmpty())
            parts << QStringLiteral("[%1]").arg(e->text());
    return parts.join(QStringLiteral(" | "));
}

// A test never meets a message box (the scripted prompts answer instead), and a
// form it opens modally is closed by the test within moments. Either one that
// stays would wait for a click for ever: the test fails at once with what the
// window says, and the window is closed so that the program goes on.
class ModalWatch : public QObject
{
public:
    static constexpr int FormLimitMs = 5000;

    ModalWatch()
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
        m_timer.start();
    }

private:
    void check()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal != m_seen) {
            m_seen = modal;
            m_since.start();
        }
        if (!modal)
            return;
        const bool box = qobject_cast<QMessageBox *>(modal) != nullptr;
        if (!box && m_since.elapsed() < FormLimitMs)
            return;
        ADD_FAILURE() << (box ? "an unexpected message box: " : "a modal window that nobody closes: ")
                      << textsOf(modal).toStdString();
        m_seen = nullptr;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QTimer m_timer;
    QPointer<QWidget> m_seen;
    QElapsedTimer m_since;
};

} // namespace

// Widget tests need an application object; the tests run with the offscreen platform.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ModalWatch watch;
    return RUN_ALL_TESTS();
}
