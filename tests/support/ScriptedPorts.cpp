/*
 * Each scripted double records its arguments in a public list that the test inspects afterward,
 * then answers from fields or queues that the test filled beforehand. Queued answers are taken
 * front first, one per call, so a test lines them up in the order the code under test asks.
 */
#include "support/ScriptedPorts.h"

bool ScriptedPrompts::confirm(const QString &text)
{
    shown.append({Shown::Confirm, text});
    // An empty script answers No, so an unplanned question declines instead of stopping the test.
    if (confirmAnswers.empty())
        return false;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

QString ScriptedPrompts::saveFileName(
    const QString &initialFolder, const QString &filterName, const QString &pattern, const QString &proposedName)
{
    saveRequests.append({initialFolder, filterName, pattern, proposedName});
    return saveAnswer;
}

QStringList ScriptedPrompts::texts() const
{
    QStringList result;
    for (const Shown &s : shown)
        result.append(s.text);
    return result;
}

ProgramLauncher::Outcome ScriptedLauncher::Start_Program(const QString &NomeSW, const QString &Parameter, bool tipo)
{
    calls.append({NomeSW, Parameter, tipo});
    if (onStart)
        onStart(NomeSW);
    return outcome;
}

bool ScriptedHttp::get(const QUrl &url, int, QByteArray *out, QString *error)
{
    requests.append(url);
    if (!succeed) {
        *error = QStringLiteral("scripted failure");
        return false;
    }
    *out = body;
    return true;
}

bool ScriptedEcho::echo(const QString &host, const QByteArray &, quint16, int, Reply *reply, QString *error)
{
    hosts.append(host);
    // A set failWith wins over the queue, and no queued reply is used up while it is set.
    if (!failWith.isEmpty()) {
        *error = failWith;
        return false;
    }
    if (replies.empty()) {
        *reply = Reply{};
    } else {
        *reply = replies.front();
        replies.pop_front();
    }
    return true;
}
