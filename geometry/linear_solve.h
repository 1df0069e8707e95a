// Small dense linear systems, such as the normal equations of a fit.
#pragma once

#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace moon {

// Solves a x = b by Gaussian elimination with partial pivoting; empty when
// the matrix is singular to working precision.
template <std::size_t N>
std::optional<std::array<double, N>> solveLinear(std::array<std::array<double, N>, N> a, std::array<double, N> b)
{
    double largest = 0.0;
    for (const auto& row : a)
        for (double v : row)
            largest = std::fmax(largest, std::fabs(v));
    for (std::size_t k = 0; k < N; ++k) {
        std::size_t pivot = k;
        for (std::size_t i = k + 1; i < N; ++i)
            if (std::fabs(a[i][k]) > std::fabs(a[pivot][k]))
                pivot = i;
        if (!(std::fabs(a[pivot][k]) > 1e-13 * largest))
            return std::nullopt;
        std::swap(a[k], a[pivot]);
        std::swap(b[k], b[pivot]);
        for (std::size_t i = k + 1; i < N; ++i) {
            const double f = a[i][k] / a[k][k];
            for (std::size_t j = k; j < N; ++j)
                a[i][j] -= f * a[k][j];
            b[i] -= f * b[k];
        }
    }
    std::array<double, N> x{};
    for (std::size_t k = N; k-- > 0;) {
        double sum = b[k];
        for (std::size_t j = k + 1; j < N; ++j)
            sum -= a[k][j] * x[j];
        x[k] = sum / a[k][k];
    }
    return x;
}

// Column k of the inverse of a: the solution of a x = e_k; empty when a is
// singular.
template <std::size_t N>
std::optional<std::array<double, N>> inverseColumn(const std::array<std::array<double, N>, N>& a, std::size_t k)
{
    std::array<double, N> unit{};
    unit[k] = 1.0;
    return solveLinear(a, unit);
}

// The inverse of a, column by column; empty when a is singular.
template <std::size_t N>
std::optional<std::array<std::array<double, N>, N>> inverse(const std::array<std::array<double, N>, N>& a)
{
    std::array<std::array<double, N>, N> result{};
    for (std::size_t k = 0; k < N; ++k) {
        const auto column = inverseColumn(a, k);
        if (!column)
            return std::nullopt;
        for (std::size_t i = 0; i < N; ++i)
            result[i][k] = (*column)[i];
    }
    return result;
}

// The normal equations of a least-squares problem in N unknowns, summed one
// residual at a time: each with its derivatives `j` and a weight, so that the
// solution is the step that minimises the weighted squares.
template <std::size_t N>
struct NormalEquations {
    std::array<std::array<double, N>, N> matrix{};
    std::array<double, N> rhs{};

    // A residual r = observed - model with d(model)/d(unknowns) = j.
    void add(const std::array<double, N>& j, double residual, double weight = 1.0)
    {
        for (std::size_t m = 0; m < N; ++m) {
            for (std::size_t n = 0; n < N; ++n)
                matrix[m][n] += weight * j[m] * j[n];
            rhs[m] += weight * j[m] * residual;
        }
    }

    // The sums of another set of residuals added to these.
    NormalEquations& operator+=(const NormalEquations& other)
    {
        for (std::size_t m = 0; m < N; ++m) {
            for (std::size_t n = 0; n < N; ++n)
                matrix[m][n] += other.matrix[m][n];
            rhs[m] += other.rhs[m];
        }
        return *this;
    }

    std::optional<std::array<double, N>> solve() const { return solveLinear(matrix, rhs); }
};

}  // namespace moon
