/*
 * Holds a square matrix in one flat vector, with row access and the arithmetic built on it. The
 * zeros from the constructor are what `identity` and the matrix product start from. The caller
 * must pass operands of equal size and indices within that size.
 */
#pragma once

#include <span>
#include <utility>
#include <vector>

namespace zelvanor {

/// A square matrix of any size, stored by rows; `m[i][k]` is an element. It starts as zeros.
template <typename T>
class SquareMatrixOf {
public:
    SquareMatrixOf() = default;
    // The cast comes before the product, so that a large size is not multiplied as an int.
    explicit SquareMatrixOf(int size) : size_(size), elements_(static_cast<size_t>(size) * size) {}

    static SquareMatrixOf identity(int size) {
        SquareMatrixOf matrix(size);
        for (int i = 0; i < size; ++i)
            matrix[i][i] = 1;
        return matrix;
    }

    int size() const { return size_; }
    // For size 3, row 1 is elements 3 to 5 of the vector. The span points into this matrix and
    // must not outlive it.
    std::span<T> operator[](int row) { return std::span(elements_).subspan(row * size_, size_); }
    std::span<const T> operator[](int row) const { return std::span(elements_).subspan(row * size_, size_); }

    void swap_rows(int a, int b) {
        for (int k = 0; k < size_; ++k)
            std::swap((*this)[a][k], (*this)[b][k]);
    }

    SquareMatrixOf transposed() const {
        SquareMatrixOf result(size_);
        for (int i = 0; i < size_; ++i)
            for (int k = 0; k < size_; ++k)
                result[k][i] = (*this)[i][k];
        return result;
    }

    friend SquareMatrixOf operator-(SquareMatrixOf left, const SquareMatrixOf& right) {
        for (size_t i = 0; i < left.elements_.size(); ++i)
            left.elements_[i] -= right.elements_[i];
        return left;
    }

    friend SquareMatrixOf operator*(SquareMatrixOf matrix, T factor) {
        for (T& element : matrix.elements_)
            element *= factor;
        return matrix;
    }

    // The sums go to a separate matrix because both operands are read until the end, so `m = m *
    // m` works.
    friend SquareMatrixOf operator*(const SquareMatrixOf& left, const SquareMatrixOf& right) {
        SquareMatrixOf product(left.size());
        for (int i = 0; i < left.size(); ++i)
            for (int k = 0; k < left.size(); ++k)
                for (int j = 0; j < left.size(); ++j)
                    product[i][k] += left[i][j] * right[j][k];
        return product;
    }

private:
    int size_ = 0;
    std::vector<T> elements_;
};

using SquareMatrix = SquareMatrixOf<double>;

}  // namespace zelvanor
