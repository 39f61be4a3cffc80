#include "CrestFactorAnalyser.h"

// Pass-through stand-in until the analysis is built
void CrestFactorAnalyser::prepare (double newSampleRate) { sampleRate = newSampleRate; }
void CrestFactorAnalyser::process (const double*, int) {}
