// Plain conversions between radians and the other angle units, worked in double precision.
#pragma once

float radianToDegree(float x);
float degreeToRadian(float x);
float radianToGrad(float x);
float gradToRadian(float x);
float radianToRevolution(float x);
float revolutionToRadian(float x);
