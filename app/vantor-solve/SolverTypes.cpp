/*
 * Gives each outcome a short fixed name; the switch has no default, so the "?" is left for a value
 * that is none of the enumerators.
 */
#include "app/vantor-solve/SolverTypes.h"

namespace vk::solve {

const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Pending:
            return "pending";
        case Outcome::Win:
            return "win";
        case Outcome::LoseNoAmmo:
            return "lose-no-ammo";
        case Outcome::LoseHostage:
            return "lose-hostage";
        case Outcome::Rejected:
            return "rejected";
        case Outcome::Timeout:
            return "timeout";
    }
    return "?";
}

}  // namespace vk::solve
