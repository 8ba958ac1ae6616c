#include "measure/fft.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace velkaron::measure {

std::size_t fftSizeFor(std::size_t n) {
    std::size_t size = 4;
    while (size < n) size *= 2;
    return size;
}

RealFft::RealFft(std::size_t n) : n_(n), half_(n / 2) {
    if (n < 4 || (n & (n - 1)) != 0) throw std::invalid_argument("RealFft: the size must be a power of two from 4");
    const double pi = std::numbers::pi;
    // e^(-2 pi i k / n) for k up to n/2: a quarter turn computed, the next
    // quarter as the same times -i; each stage's twiddles are every
    // (n / len)-th of them.
    realTwiddle_.resize(half_ + 1);
    const std::size_t quarter = n_ / 4;
    for (std::size_t k = 0; k <= quarter; ++k) {
        const double a = -2.0 * pi * static_cast<double>(k) / static_cast<double>(n_);
        realTwiddle_[k] = {std::cos(a), std::sin(a)};
    }
    for (std::size_t k = quarter + 1; k <= half_; ++k) {
        const std::complex<double> w = realTwiddle_[k - quarter];
        realTwiddle_[k] = {w.imag(), -w.real()};
    }
    twiddle_.resize(half_);
    for (std::size_t len = 2; len <= half_; len *= 2)
        for (std::size_t j = 0; j < len / 2; ++j) twiddle_[len / 2 + j] = realTwiddle_[j * (n_ / len)];
    int bits = 0;
    while ((std::size_t{1} << bits) < half_) ++bits;
    reversed_.resize(half_);
    reversed_[0] = 0;
    for (std::size_t i = 1; i < half_; ++i)
        reversed_[i] = (reversed_[i >> 1] >> 1) | (static_cast<std::uint32_t>(i & 1) << (bits - 1));
    work_.resize(half_);
}

// Decimation in time over data already in bit-reversed order: a first
// radix-2 stage when the stages are odd in number, then two stages at a
// time (radix 4), which halves the passes over memory. The twiddles of the
// stage of length len lie at twiddle_[len/2 .. len-1], one after the other.
void RealFft::transform(std::complex<double>* data) const {
    const std::size_t m = half_;
    double* d = reinterpret_cast<double*>(data);  // re, im pairs (the layout std::complex guarantees)
    const double* tw = reinterpret_cast<const double*>(twiddle_.data());
    std::size_t q = 1;  // the half length of the next stage
    std::size_t stages = 0;
    while ((std::size_t{1} << stages) < m) ++stages;
    if (stages % 2 == 1) {
        for (std::size_t i = 0; i < 2 * m; i += 4) {
            const double ar = d[i], ai = d[i + 1], br = d[i + 2], bi = d[i + 3];
            d[i] = ar + br;
            d[i + 1] = ai + bi;
            d[i + 2] = ar - br;
            d[i + 3] = ai - bi;
        }
        q = 2;
    }
    for (; q < m; q *= 4) {
        const std::size_t block = 4 * q;
        for (std::size_t start = 0; start < m; start += block) {
            double* p0 = d + 2 * start;
            double* p1 = p0 + 2 * q;
            double* p2 = p1 + 2 * q;
            double* p3 = p2 + 2 * q;
            const double* w1 = tw + 2 * q;  // stage of length 2q
            const double* w2 = tw + 4 * q;  // stage of length 4q
            for (std::size_t j = 0; j < 2 * q; j += 2) {
                const double w1r = w1[j], w1i = w1[j + 1], w2r = w2[j], w2i = w2[j + 1];
                // First stage: (a0, a1) and (a2, a3), both by w1.
                const double t1r = p1[j] * w1r - p1[j + 1] * w1i, t1i = p1[j] * w1i + p1[j + 1] * w1r;
                const double t3r = p3[j] * w1r - p3[j + 1] * w1i, t3i = p3[j] * w1i + p3[j + 1] * w1r;
                const double b0r = p0[j] + t1r, b0i = p0[j + 1] + t1i;
                const double b1r = p0[j] - t1r, b1i = p0[j + 1] - t1i;
                const double b2r = p2[j] + t3r, b2i = p2[j + 1] + t3i;
                const double b3r = p2[j] - t3r, b3i = p2[j + 1] - t3i;
                // Second stage: (b0, b2) by w2, (b1, b3) by w2 times -i.
                const double u2r = b2r * w2r - b2i * w2i, u2i = b2r * w2i + b2i * w2r;
                const double v3r = b3r * w2r - b3i * w2i, v3i = b3r * w2i + b3i * w2r;
                const double u3r = v3i, u3i = -v3r;
                p0[j] = b0r + u2r;
                p0[j + 1] = b0i + u2i;
                p2[j] = b0r - u2r;
                p2[j + 1] = b0i - u2i;
                p1[j] = b1r + u3r;
                p1[j + 1] = b1i + u3i;
                p3[j] = b1r - u3r;
                p3[j + 1] = b1i - u3i;
            }
        }
    }
}

void RealFft::forward(const double* in, std::complex<double>* out) {
    // The even samples as real parts, the odd ones as imaginary parts: one
    // complex FFT of half the size, then the two spectra separated.
    for (std::size_t i = 0; i < half_; ++i) work_[reversed_[i]] = {in[2 * i], in[2 * i + 1]};
    transform(work_.data());
    const std::complex<double> z0 = work_[0];
    out[0] = {z0.real() + z0.imag(), 0.0};
    out[half_] = {z0.real() - z0.imag(), 0.0};
    for (std::size_t k = 1; k < half_; ++k) {
        const std::complex<double> a = work_[k], b = std::conj(work_[half_ - k]);
        const std::complex<double> even = 0.5 * (a + b);
        const std::complex<double> oddRotated = 0.5 * (a - b);  // i * twiddle * odd
        const std::complex<double> w = realTwiddle_[k];
        // X = even + w * odd, odd = -i * oddRotated
        const std::complex<double> odd{oddRotated.imag(), -oddRotated.real()};
        out[k] = {even.real() + w.real() * odd.real() - w.imag() * odd.imag(),
                  even.imag() + w.real() * odd.imag() + w.imag() * odd.real()};
    }
}

void RealFft::inverse(const std::complex<double>* in, double* out) {
    // Z[k] = even[k] + i odd[k], where even = (X[k] + conj X[m-k]) / 2 and
    // odd = (X[k] - conj X[m-k]) / 2 * conj(w); the inverse complex FFT is
    // the forward one of the conjugate, conjugated.
    for (std::size_t k = 0; k < half_; ++k) {
        const std::complex<double> a = in[k];
        const std::complex<double> b = std::conj(in[half_ - k]);
        const std::complex<double> even = 0.5 * (a + b);
        const std::complex<double> d = 0.5 * (a - b);
        const std::complex<double> w = std::conj(realTwiddle_[k]);
        const std::complex<double> odd{d.real() * w.real() - d.imag() * w.imag(),
                                       d.real() * w.imag() + d.imag() * w.real()};
        const std::complex<double> z{even.real() - odd.imag(), even.imag() + odd.real()};
        work_[reversed_[k]] = std::conj(z);
    }
    if (half_ > 0) {
        // k = 0 uses X[0] and X[m], both real.
        const double x0 = in[0].real(), xm = in[half_].real();
        work_[reversed_[0]] = std::conj(std::complex<double>{0.5 * (x0 + xm), 0.5 * (x0 - xm)});
    }
    transform(work_.data());
    const double scale = 1.0 / static_cast<double>(half_);
    for (std::size_t i = 0; i < half_; ++i) {
        out[2 * i] = work_[i].real() * scale;
        out[2 * i + 1] = -work_[i].imag() * scale;
    }
}

}  // namespace velkaron::measure
