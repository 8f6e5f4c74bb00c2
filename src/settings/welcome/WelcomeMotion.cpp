#include "settings/welcome/WelcomeMotion.h"

#include <algorithm>

namespace vimek {

Curve stepCurve(StepMove move)
{
    switch (move) {
    case StepMove::Forward:
        return Curve::easeOut(0.25);
    case StepMove::Jump:
        return Curve::easeOut(0.2);
    case StepMove::Back:
        return Curve::spring(0.5, 1);
    case StepMove::None:
        break;
    }
    return Curve::instant();
}

StepFrame stepFrame(double progress, double rise)
{
    // A spring may carry the progress a hair past either end; the page never overshoots
    // its place or turns more than opaque.
    const double p = std::clamp(progress, 0.0, 1.0);
    return {rise * (1 - p), p, 1 - p};
}

} // namespace vimek
