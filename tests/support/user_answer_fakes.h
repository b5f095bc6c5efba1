#pragma once

#include "app/frame/frame_services.h"
#include "view/log_view/beeper.h"

#include <QStringList>

#include <deque>

// Answers the Yes/No questions: from the queued answers first, then with `answer`; keeps their texts.
struct AnsweringQuestions final : IFrameQuestions
{
    AnsweringQuestions() = default;
    explicit AnsweringQuestions(bool defaultAnswer) : answer(defaultAnswer) {}

    bool AskYesNo(QWidget*, const QString& text) override
    {
        asked.append(text);
        if (answers.empty())
            return answer;
        const bool next = answers.front();
        answers.pop_front();
        return next;
    }
    bool answer = true;
    std::deque<bool> answers;
    QStringList asked;
};

struct CountingBeeper final : IBeeper
{
    void Beep() override { ++beeps; }
    int beeps = 0;
};
