#pragma once
// Puts the factories of the gestures that move the time axis in place: the
// data date drag, the middle-button pan and the timescale stretch. Each view
// does it when it is made; doing it again changes nothing.
//
//   registerTimeAxisGestures();
//   startGesture(*chart, makeGesture(GestureRequest(MouseAction::DataDateDrag, view)), MouseSource::BarChart);

namespace orvanto {

void registerTimeAxisGestures();

}  // namespace orvanto
