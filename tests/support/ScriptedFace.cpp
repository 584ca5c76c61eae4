/*
 * Writes each request as words at the end of one list, which keeps the order across all kinds of
 * request. Nothing here moves the editor: program, number and timer stay as the test set them,
 * even after a show or an undo.
 */
#include "ScriptedFace.h"

namespace {

std::string timerWords(const char* request, int p, int n) {
    return std::string(request) + " " + std::to_string(p) + " " + std::to_string(n);
}

}  // namespace

bool ScriptedFace::commitShownTimer() {
    // Each commit uses up one queued entry, so two queued refusals refuse the next two commits; an
    // empty queue accepts.
    const bool refused = !m_refusals.empty() && m_refusals.front();
    if (!m_refusals.empty()) m_refusals.pop_front();
    m_requests.push_back(refused ? "commit refused" : "commit");
    return !refused;
}

void ScriptedFace::showTimer(int askedProgram, int askedNumber) {
    m_requests.push_back(timerWords("show", askedProgram, askedNumber));
}

void ScriptedFace::showChangedTimer(int askedProgram, int askedNumber) {
    m_requests.push_back(timerWords("changed", askedProgram, askedNumber));
}

void ScriptedFace::takeDeletedTimers(const std::vector<int>& numbers) {
    std::string words = "deleted";
    for (int n : numbers) words += " " + std::to_string(n);
    m_requests.push_back(words);
}

void ScriptedFace::stepHistory(bool forward) {
    m_requests.push_back(forward ? "redo" : "undo");
}

void ScriptedFace::sayInStatusLine(const QString& note) {
    m_note = note;
    m_requests.push_back("say " + note.toStdString());
}

void ScriptedFace::addHelpKey(QWidget& commandWindow) {
    m_helpWindows.push_back(&commandWindow);
    m_requests.push_back("help");
}
