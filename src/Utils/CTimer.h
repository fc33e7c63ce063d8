// A labelled stopwatch for the steps of long jobs: announces its label on
// standard error when made and the seconds elapsed when destroyed.
#pragma once

#include <SFML/System/Clock.hpp>
#include <string>

class CTimer
{
public:
    explicit CTimer(const std::string& label);
    ~CTimer();

    CTimer(const CTimer&) = delete;
    CTimer& operator=(const CTimer&) = delete;

private:
    std::string mLabel;
    sf::Clock mClock;
};
