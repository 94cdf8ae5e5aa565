/*
 * Checks a window's reported visibility, minimised and maximised flags against the show state a
 * script asked for.
 */
#include "util/WindowShowState.h"

bool IsInShowState(WindowShowState state, const WindowShowFacts& facts)
{
    switch (state) {
    case WindowShowState::Hide:
        return !facts.bVisible;
    case WindowShowState::Maximize:
        return facts.bVisible && facts.bMaximized;
    case WindowShowState::Minimize:
        return facts.bVisible && facts.bMinimized;
    case WindowShowState::Restore:
        return facts.bVisible && !facts.bMinimized && !facts.bMaximized;
    case WindowShowState::Show:
        return facts.bVisible;
    }
    // Reached only by a value outside the five named states.
    return false;
}
