/*
 * Supplies the fixed prior for fitting four guide lines to a text line's strokes and runs the
 * shared fit with it.
 */
#include "recognition/content/FitLineGuides.h"

#include <optional>

#include "recognition/LineGuideModel.h"

LineGuidePrior ContentLineGuidePrior()
{
    LineGuidePrior prior;
    prior.correctXHeight = false;
    prior.slopeMean = 0.0;
    prior.slopeVariance = 0.1;
    prior.slopeWeightFromCount = true;
    // Ordered descender, base, mean, ascender like the fitted offsets; they fall from 2.6 to -3.0
    // because y grows downwards.
    prior.priorOffsets = {2.6, 0.5, -0.65, -3.0};
    // The outer guides have half the prior variance of the inner two.
    prior.priorVariances = {2.0, 4.0, 4.0, 2.0};
    prior.componentVariances = {0.25, 0.25, 0.25, 0.25};
    prior.componentWeights = {1.0, 1.0, 1.0, 1.0};
    prior.outlierLevel = 0.75;
    prior.firstPassThresholdScale = 0.25;
    prior.varianceFloor = 0.0;
    prior.twoPi = 6.283185307179586;
    prior.missingTurningPoints = LineGuidePrior::MissingTurningPoints::Fail;
    prior.maxIterations = 20;
    prior.tolerance = 0.01;
    return prior;
}

bool FitLineGuides(const StrokeList& strokes, double& slope, std::array<double, 4>& offsets)
{
    return FitGuidesToStrokes(strokes, std::nullopt, ContentLineGuidePrior(), slope, offsets);
}
