/*
 * Finds the heaviest-loaded ball of a row and builds the contact ellipse view as a list of line,
 * arc and text primitives. A Builder appends each shape to the drawing's list in call order.
 * BuildContactEllipseView lays out the groove centre, tests whether the groove meets the land, and
 * only then adds the groove, the edge arcs, the oval, the dimensions and the angle. The ring
 * outline, break line and centre line are added in every case.
 */
#include "loadlife/contact_ellipse.h"

#include <cmath>
#include <optional>

#include "runtime/numbers.h"

namespace tmm::loadlife {

std::int16_t HeaviestBall(const SolverResults& results, int row, int ballCount) {
    double heaviest = 0;
    std::int16_t index = 1;
    const int balls = std::min<int>(ballCount, results.ballLoadsLbf.balls());
    for (int j = 1; j <= balls; ++j) {
        // The strict comparison keeps the first of equal largest loads; if no load is above 0, the
        // index stays 1.
        if (results.ballLoadsLbf(row, j) > heaviest) {
            heaviest = results.ballLoadsLbf(row, j);
            index = static_cast<std::int16_t>(j);
        }
    }
    return index;
}

double EdgeArcRadius(float crossSectionMm) {
    // These are exact float comparisons, so only cross sections of exactly 8 or 13 mm get the
    // smaller radii.
    if (crossSectionMm == 8) return 0.009;
    if (crossSectionMm == 13) return 0.01;
    return 0.012;
}

namespace {

constexpr double kPi = 3.14159265359;
constexpr double kTwoPi = 6.28318530718;
constexpr double kThreeHalfPi = 4.7123889803850005;

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(double k, Point a) { return {k * a.x, k * a.y}; }
double Length(Point a) { return std::hypot(a.x, a.y); }
Point Unit(double angle) { return {std::cos(angle), std::sin(angle)}; }

// The inverse sine as the drawing forms it; nothing outside -1 to 1.
std::optional<double> ArcSin(double c) {
    // Values of exactly -1 or 1, and NaN, fail this test as well; inside the range, atan(c /
    // sqrt(1 - c^2)) equals the arcsine.
    if (!(c > -1 && c < 1)) return std::nullopt;
    return std::atan(c / std::sqrt(1 - c * c));
}

double Normalised(double angle) {
    double a = std::fmod(angle, kTwoPi);
    if (a < 0) a += kTwoPi;
    return a;
}

double Direction(Point v) { return Normalised(std::atan2(v.y, v.x)); }

// Where the line through p along d meets the line through q along e; none when they are parallel.
std::optional<Point> Intersect(Point p, Point d, Point q, Point e) {
    const double det = d.x * e.y - d.y * e.x;
    // The tolerance is relative to both direction lengths, so the parallel test does not depend on
    // their scale; t then solves p + t d = q + u e by Cramer's rule.
    if (std::fabs(det) < 1e-15 * Length(d) * Length(e)) return std::nullopt;
    const Point w = q - p;
    const double t = (w.x * e.y - w.y * e.x) / det;
    return p + t * d;
}

class Builder {
public:
    explicit Builder(std::vector<ViewPrimitive>& items) : items_(items) {}
    void Line(Point a, Point b, int colour, bool dashDot = false) {
        ViewPrimitive p;
        p.kind = ViewPrimitive::Kind::Line;
        p.from = a;
        p.to = b;
        p.colour = colour;
        p.dashDot = dashDot;
        items_.push_back(p);
    }
    // Returns a copy of the arc so that the caller can keep the oval's four arcs as well as
    // drawing them.
    ViewPrimitive Arc(Point c, double radius, double start, double end, int colour) {
        ViewPrimitive p;
        p.kind = ViewPrimitive::Kind::Arc;
        p.centre = c;
        p.radius = radius;
        p.start = Normalised(start);
        p.end = Normalised(end);
        p.colour = colour;
        items_.push_back(p);
        return p;
    }
    void Text(Point at, std::string text, int colour) {
        ViewPrimitive p;
        p.kind = ViewPrimitive::Kind::Text;
        p.at = at;
        p.text = std::move(text);
        p.colour = colour;
        p.fontSize = 14;
        items_.push_back(p);
    }
    // An arrowhead: lines tip to each barb and between the barbs.
    void Arrow(Point tip, Point barb1, Point barb2, int colour) {
        Line(tip, barb1, colour);
        Line(tip, barb2, colour);
        Line(barb1, barb2, colour);
    }

private:
    std::vector<ViewPrimitive>& items_;
};

}  // namespace

Point ArcPoint(const ViewPrimitive& arc, double angle) {
    return arc.centre + arc.radius * Unit(angle);
}

ContactEllipseDrawing BuildContactEllipseView(const ContactEllipseInputs& in) {
    ContactEllipseDrawing out;
    Builder draw(out.items);
    const double D = in.ballDiameterIn, r = in.grooveRadiusIn, Pd = in.pitchDiameterIn;
    const double L = in.refDiameter1In / 2, a0 = in.nominalContactAngleRad, phi = in.contactAngleRad;
    const double e = EdgeArcRadius(in.crossSectionMm);
    out.edgeRadiusIn = e;
    constexpr int black = 0, blue = 1, green = 2, red = 4;

    // The groove, its edge arcs and lands.
    const Point G{Pd / 2 + (r - D / 2) * std::cos(a0), -(r - D / 2) * std::sin(a0)};
    out.grooveCentre = G;
    // The edge arc's centre F lies at x = L - e and at distance r + e from G, so (G.x - L + e) /
    // (r + e) is the sine of its angle. When it falls outside -1 to 1, the land misses the groove
    // and nothing of the groove is drawn.
    const auto A1 = ArcSin((G.x - L + e) / (r + e));
    // A2 puts the groove arc's end on the centre plane: G.y + r sin(A2) is 0.
    const auto A2 = ArcSin((r - D / 2) * std::sin(a0) / r);
    std::optional<Point> S, Fl;
    if (A1 && A2) {
        out.hasGroove = true;
        draw.Arc(G, r, kPi / 2 + *A1, kPi - *A2, black);
        S = G + r * Unit(kPi / 2 + *A1);
        out.grooveEdge = *S;
        const Point F{L - e, G.y + (r + e) * std::cos(*A1)};
        // The lower half mirrors the upper one in the centre plane: Gm and Fl are G and F with y
        // negated.
        Fl = Point{L - e, -F.y};
        draw.Arc(F, e, kThreeHalfPi + *A1, 0, green);
        draw.Line({L, D}, {L, F.y}, green);
        const Point Gm{G.x, -G.y};
        draw.Arc(Gm, r, kPi + *A2, kThreeHalfPi - *A1, black);
        draw.Arc(*Fl, e, 0, kPi / 2 - *A1, green);
        draw.Line({L, -D}, {L, Fl->y}, green);

        // Contact line.
        draw.Line(G, {G.x - r * std::cos(phi), G.y + r * std::sin(phi)}, red);

        // The contact ellipse: an oval of four circular arcs.
        const double h = in.semiMajorIn / r;
        // The ellipse ends lie on the groove circle, half the major axis, that is a/r radians, on
        // either side of the contact line.
        const Point E1{G.x - r * std::cos(phi - h), G.y + r * std::sin(phi - h)};
        const Point E2{G.x - r * std::cos(phi + h), G.y + r * std::sin(phi + h)};
        out.ellipseEnd = E2;
        const Point M = 0.5 * (E1 + E2);
        const double dm = Length(M - G), c = Length(E2 - M);
        const Point u{-std::cos(phi), std::sin(phi)};
        // B marks the minor axis's end along the contact line, and H marks where a circle through
        // E1 and E2 would cross it, so k equals c minus b.
        const Point B = G + (dm + in.semiMinorIn) * u;
        const Point H = G + (dm + c) * u;
        const double k = Length(B - H);
        const double be1 = Length(E1 - B);
        // The construction needs a minor axis shorter than the half chord.
        if (in.semiMinorIn > 0 && in.semiMinorIn < c && be1 > k) {
            const Point K = B + (k / be1) * (E1 - B);
            const Point N = 0.5 * (E1 + K);
            const Point perp{-(K - E1).y, (K - E1).x};
            const auto C1 = Intersect(N, perp, E1, E2 - E1);
            const auto C2 = Intersect(N, perp, G, M - G);
            if (C1 && C2) {
                const Point C3 = 2.0 * M - *C2, C4 = 2.0 * M - *C1;
                out.r1 = Length(*C1 - E1);
                out.r2 = Length(*C2 - B);
                out.hasOval = true;
                // Each arc runs counter-clockwise between the directions that join neighbouring
                // centres, so that the four arcs meet end to end.
                out.oval[0] = draw.Arc(*C2, out.r2, Direction(C4 - *C2), Direction(*C1 - *C2), blue);
                out.oval[1] = draw.Arc(*C1, out.r1, Direction(*C1 - *C2), Direction(*C1 - C3), blue);
                out.oval[2] = draw.Arc(C3, out.r2, Direction(*C1 - C3), Direction(C4 - C3), blue);
                out.oval[3] = draw.Arc(C4, out.r1, Direction(C4 - C3), Direction(C4 - *C2), blue);
            }
        }

        // The margin from the ellipse's end to the groove edge.
        const Point P = 0.5 * (*S + E2);
        // Using atan of the slope rather than atan2 gives n and t a non-negative x part, whichever
        // way the points lie.
        const Point n = Unit(std::atan((G.y - P.y) / (G.x - P.x)));
        const Point t = Unit(std::atan((S->y - E2.y) / (S->x - E2.x)));
        // Extension lines run 0.1 D to 0.3 D from S and from E2, with the arrowheads at 0.2 D
        // pointing at each other along t; the text gives the distance S to E2 to three decimals.
        draw.Line(*S - 0.1 * D * n, *S - 0.3 * D * n, red);
        const Point Q1 = *S - 0.2 * D * n;
        const Point R = Q1 + 0.05 * D * t;
        draw.Arrow(Q1, R + 0.025 * D * n, R - 0.025 * D * n, red);
        draw.Line(R, R + 0.2 * D * t, red);
        draw.Line(E2 - 0.1 * D * n, E2 - 0.3 * D * n, red);
        const Point Q2 = E2 - 0.2 * D * n;
        const Point R2 = Q2 - 0.05 * D * t;
        draw.Arrow(Q2, R2 + 0.025 * D * n, R2 - 0.025 * D * n, red);
        draw.Line(R2, R2 - 0.2 * D * t, red);
        draw.Text((0.5 * (Q1 + Q2) - 0.2 * D * n) + Point{-0.1 * D, 0.1 * D},
                  rt::Format(Length(*S - E2), "0.000") + "\"", red);

        // Groove centre mark and the reference line through it.
        draw.Line({G.x - 0.05 * D, G.y}, {G.x + 0.05 * D, G.y}, red);
        draw.Line({G.x, G.y - 0.05 * D}, {G.x, G.y + 0.05 * D}, red);
        // The reference line is broken 0.1 D either side of G so that it clears the centre mark;
        // it reaches 90 percent of the view's width.
        draw.Line({Pd / 2 - 0.6 * D, G.y}, {G.x - 0.1 * D, G.y}, red);
        draw.Line({G.x + 0.1 * D, G.y}, {in.viewLeft + 0.9 * in.viewWidth, G.y}, red);

        // Contact angle: arc, its two arrowheads and the angle.
        const double rho = D / 3;
        // Angles to polar are measured from the -x direction, as the contact line is; the arc
        // stops 0.15 rad short of each arrow tip.
        draw.Arc(G, rho, kPi - phi + 0.15, kPi - 0.15, red);
        auto polar = [&](double theta, double radius) { return G + radius * Point{-std::cos(theta), std::sin(theta)}; };
        draw.Arrow(polar(phi, rho), polar(phi - 0.15, rho + 0.0125 * D), polar(phi - 0.15, rho - 0.0125 * D), red);
        draw.Arrow(polar(0, rho), polar(0.15, rho + 0.0125 * D), polar(0.15, rho - 0.0125 * D), red);
        draw.Text(polar(phi / 2, rho), rt::Format(phi * 180 / kPi, "#.00") + "\u00B0", red);

        // Land diameter.
        const double yL = Fl->y - 0.05 * D;
        draw.Arrow({L, yL}, {L - 0.05 * D, yL + 0.0125 * D}, {L - 0.05 * D, yL - 0.0125 * D}, red);
        draw.Line({L - 0.05 * D, yL}, {L - 0.25 * D, yL}, red);
        draw.Text({L - 0.25 * D - 0.2 * in.viewWidth, yL + 0.025 * in.viewWidth},
                  "\u00D8 " + rt::Format(in.refDiameter1In, "#.###") + "\"", red);
    }

    // Ring outline and break line.
    for (double s : {1.0, -1.0}) {
        // Each half has a chamfer from (L, D) to 1.1 D, the face out to L - 1.9 D, and a second
        // chamfer down to the bore at L - 1.3 D.
        draw.Line({L, s * D}, {L - 0.1 * D, s * 1.1 * D}, green);
        draw.Line({L - 0.1 * D, s * 1.1 * D}, {L - 1.9 * D, s * 1.1 * D}, green);
        draw.Line({L - 1.1 * D, s * 1.1 * D}, {L - 1.3 * D, s * 0.9 * D}, green);
    }
    draw.Line({L - 1.3 * D, 0.9 * D}, {L - 1.3 * D, -0.9 * D}, green);
    Point last{L - 1.9 * D, 1.1 * D};
    // The break line is a sine of amplitude 0.2 D and period 2.2 D, sampled every 0.1 D from 1.1 D
    // to -1.1 D. The 0.02 D tolerance catches the samples at plus and minus 0.9 D despite
    // rounding, and joins them to the bore.
    for (int i = 0; i < 23; ++i) {
        const double y = (1.1 - 0.1 * i) * D;
        const Point p{L - 1.9 * D + 0.2 * D * std::sin(kTwoPi * y / (2.2 * D)), y};
        draw.Line(last, p, green);
        if (std::fabs(std::fabs(y) - 0.9 * D) <= 0.02 * D) draw.Line(p, {L - 1.3 * D, y}, green);
        last = p;
    }
    draw.Line(last, {L - 1.9 * D, -1.1 * D}, green);

    // Centre line and its symbol.
    draw.Line({L - 2.3 * D, 1.3 * D}, {L - 2.3 * D, -1.3 * D}, red, true);
    draw.Line({L - 2.3 * D, 1.5 * D}, {L - 2.3 * D, 1.4 * D}, red);
    draw.Line({L - 2.3 * D, 1.4 * D}, {L - 2.24 * D, 1.4 * D}, red);
    // The casts keep the single-precision values of the angles; the arc runs counter-clockwise
    // from 0.52 to 5.76 rad and leaves its gap on the +x side.
    draw.Arc({L - 2.3 * D, 1.45 * D}, 0.03 * D, static_cast<double>(0.52f), static_cast<double>(5.76f), red);
    return out;
}

}  // namespace tmm::loadlife
