// The real FFT the measurement deconvolves with: double precision, sizes a
// power of two. Our own rather than a library's, so that the core builds
// for Windows from this source alone. At 2^18 to 2^20 points its round-off
// lies about 300 dB under the signal, a single-precision FFT's about 130 dB;
// after the division by a sweep's spectrum the single-precision floor is 71
// to 77 dB under the impulse's peak (2^17 to 2^19 frames), as high as a
// noisy room's, while in double precision what is left, 104 to 108 dB down,
// is the band edges' own ringing.
#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velkaron::measure {

class RealFft {
public:
    // `n`: a power of two, at least 4.
    explicit RealFft(std::size_t n);

    std::size_t size() const { return n_; }

    // The spectrum of `in` (n values) without scaling: X[k] = sum x[t] e^(-2 pi i k t / n),
    // for k = 0 .. n/2 (n/2 + 1 values into `out`).
    void forward(const double* in, std::complex<double>* out);

    // The exact inverse of forward: n values from n/2 + 1 spectrum values
    // (the imaginary parts at 0 and n/2 are ignored).
    void inverse(const std::complex<double>* in, double* out);

private:
    void transform(std::complex<double>* data) const;  // in place, forward, size n/2

    std::size_t n_;
    std::size_t half_;
    std::vector<std::complex<double>> twiddle_;      // per stage of length len: e^(-2 pi i j / len) at len/2 + j
    std::vector<std::complex<double>> realTwiddle_;  // e^(-2 pi i k / n), k <= half
    std::vector<std::uint32_t> reversed_;            // bit reversal of 0 .. half-1
    std::vector<std::complex<double>> work_;
};

// The smallest power of two that is at least `n` (and at least 4).
std::size_t fftSizeFor(std::size_t n);

}  // namespace velkaron::measure
