#!/usr/bin/env python3
"""grid-lines.py PICTURE COLUMNS ROWS [--numbers-fit] [--circles C:R,...]

Finds the grid of COLUMNS x ROWS squares in PICTURE (any format ImageMagick reads: a page
rendered from a PDF, a screenshot, an exported picture) and checks that every interior grid line
is drawn: a scan across each row of squares finds a dark run at every edge between two columns,
and a scan down each column of squares one at every edge between two rows. The grid is the box
of the longest dark runs across and down the picture (its outline). With --numbers-fit, the
number at the top left of each light square must also end well before the square's right edge.
With --circles, each listed square (column:row, counted from 1) must hold a ring no heavier than
the grid's lines, that leaves its number as clear as those of the squares without one.
Prints one line, "ok ..." or "FAIL ...", and exits 0 or 1."""
import subprocess
import sys

LIMIT = 60          # seconds ImageMagick may take
DARK = 100          # grey levels below this are the outline's ink (the grey around pages is 128)
LINE_INK = 150      # what two neighbouring pixels together hold of a line: viewers that smooth
                    # spread a thin line over two, each lighter than black (255 is one black pixel)
SCAN_AT = 0.75      # where in a square the scans run: clear of the numbers at its top left
NEAR = 0.15         # how far from where an edge belongs its line may lie, in squares
# Where a number of two digits must leave a square blank, in squares from its top left: clear of
# the lines, of the letter below and of a circle drawn in the square.
NUMBER_ROOM_ACROSS = (0.60, 0.80)
NUMBER_ROOM_DOWN = (0.20, 0.40)
NUMBER_CORNER = (0.08, 0.45)  # where a square's number stands, in squares from its top left
RING_SIDE = 0.25    # how far into a square its ring and the side's line are weighed, in squares


def grey_picture(path):
    """The picture on white, as (width, height, rows of grey levels)."""
    pgm = subprocess.run(["convert", path, "-strip", "-background", "white", "-flatten", "-colorspace", "Gray",
                          "-depth", "8", "pgm:-"], capture_output=True, timeout=LIMIT, check=True).stdout
    fields = []
    at = 0
    while len(fields) < 4:
        while pgm[at:at + 1].isspace():
            at += 1
        end = at
        while not pgm[end:end + 1].isspace():
            end += 1
        fields.append(pgm[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    data = pgm[at + 1:]
    return width, height, [data[y * width:(y + 1) * width] for y in range(height)]


def longest_run(line):
    """(length, first) of the longest run of ink in a sequence of grey levels."""
    best, best_first, first = 0, 0, None
    for i, level in enumerate(list(line) + [255]):
        if level < DARK:
            if first is None:
                first = i
        elif first is not None:
            if i - first > best:
                best, best_first = i - first, first
            first = None
    return best, best_first


def grid_box(width, height, rows):
    across = max(longest_run(row) for row in rows)
    down = max(longest_run(bytes(rows[y][x] for y in range(height))) for x in range(width))
    return across[1], across[1] + across[0], down[1], down[1] + down[0]


def line_near(levels):
    """Whether the grey levels across a line's place hold one."""
    ink = [255 - level for level in levels]
    return any(a + b >= LINE_INK for a, b in zip(ink, ink[1:]))


def missing_lines(pixel, scan_span, scans, edge_span, edges, names):
    """The edges without a line, scanning the middle of each of scans strips of scan_span across
    the edges spread over edge_span; pixel(scan, along) is the grey level there."""
    scan_pitch = (scan_span[1] - scan_span[0]) / scans
    edge_pitch = (edge_span[1] - edge_span[0]) / edges
    reach = max(2, NEAR * edge_pitch)
    missing = []
    for strip in range(scans):
        at = int(scan_span[0] + (strip + SCAN_AT) * scan_pitch)
        for k in range(1, edges):
            edge = edge_span[0] + k * edge_pitch
            if not line_near([pixel(at, along) for along in range(int(edge - reach), int(edge + reach) + 1)]):
                missing.append(f"{names[0]} {strip + 1}, edge after {names[1]} {k}")
    return missing


def missing_edges(rows, box, columns, count_rows):
    left, right, top, bottom = box
    return (missing_lines(lambda y, x: rows[y][x], (top, bottom), count_rows, (left, right), columns,
                          ("row", "column")) +
            missing_lines(lambda x, y: rows[y][x], (left, right), columns, (top, bottom), count_rows,
                          ("column", "row")))


def crowded_squares(rows, box, columns, count_rows):
    """The light squares whose number reaches into the room it should leave blank."""
    left, right, top, bottom = box
    pitch_x = (right - left) / columns
    pitch_y = (bottom - top) / count_rows
    crowded = []
    for r in range(count_rows):
        for c in range(columns):
            at = lambda across, down: rows[int(top + (r + down) * pitch_y)][int(left + (c + across) * pitch_x)]
            if at(0.5, 0.6) < DARK:
                continue  # a block
            xs = range(int(left + (c + NUMBER_ROOM_ACROSS[0]) * pitch_x), int(left + (c + NUMBER_ROOM_ACROSS[1]) * pitch_x))
            ys = range(int(top + (r + NUMBER_ROOM_DOWN[0]) * pitch_y), int(top + (r + NUMBER_ROOM_DOWN[1]) * pitch_y))
            if any(rows[y][x] < DARK for y in ys for x in xs):
                crowded.append(f"column {c + 1}, row {r + 1}")
    return crowded


def line_weight(rows, box, columns, count_rows):
    """The thickest run of ink across the interior lines where the scans cross them, in pixels."""
    left, right, top, bottom = box
    pitch_x = (right - left) / columns
    heaviest = 1
    for r in range(count_rows):
        y = int(top + (r + SCAN_AT) * (bottom - top) / count_rows)
        for k in range(1, columns):
            edge = int(left + k * pitch_x)
            reach = int(max(2, NEAR * pitch_x))
            run = best = 0
            for x in range(edge - reach, edge + reach + 1):
                run = run + 1 if rows[y][x] < DARK else 0
                best = max(best, run)
            heaviest = max(heaviest, best)
    return heaviest


def corner_ink(rows, left, top, pitch_x, pitch_y, column, row):
    """The dark pixels where a square's number stands (column and row from 1)."""
    x0 = left + (column - 1) * pitch_x
    y0 = top + (row - 1) * pitch_y
    xs = range(int(x0 + NUMBER_CORNER[0] * pitch_x), int(x0 + NUMBER_CORNER[1] * pitch_x))
    ys = range(int(y0 + NUMBER_CORNER[0] * pitch_y), int(y0 + NUMBER_CORNER[1] * pitch_y))
    return sum(1 for y in ys for x in xs if rows[y][x] < DARK)


def faulty_circles(rows, box, columns, count_rows, squares):
    """What is wrong with the rings of the listed squares. A ring touches the square's sides: the
    ink from a side's line inwards, through the middle of the side, is that line and the ring,
    which may be no heavier than two of the grid's lines. The corner where the number stands holds
    no more ink than the most inked corner of a square without a ring and the ring's own pass."""
    left, right, top, bottom = box
    pitch_x = (right - left) / columns
    pitch_y = (bottom - top) / count_rows
    weight = line_weight(rows, box, columns, count_rows)
    plain = 0
    for r in range(1, count_rows + 1):
        for c in range(1, columns + 1):
            centre = rows[int(top + (r - 0.4) * pitch_y)][int(left + (c - 0.5) * pitch_x)]
            if (c, r) not in squares and centre >= DARK:
                plain = max(plain, corner_ink(rows, left, top, pitch_x, pitch_y, c, r))
    faults = []
    for column, row in squares:
        middle_x = int(left + (column - 0.5) * pitch_x)
        middle_y = int(top + (row - 0.5) * pitch_y)
        bottom_edge = top + row * pitch_y
        right_edge = left + column * pitch_x
        reach_y = range(int(bottom_edge - RING_SIDE * pitch_y), int(bottom_edge) + 2)
        reach_x = range(int(right_edge - RING_SIDE * pitch_x), int(right_edge) + 2)
        heaviest = max(sum(1 for y in reach_y if rows[y][middle_x] < DARK),
                       sum(1 for x in reach_x if rows[middle_y][x] < DARK))
        if heaviest > 2 * weight + 1:
            faults.append(f"column {column}, row {row}: {heaviest} pixels of ring and line on lines of {weight}")
        ink = corner_ink(rows, left, top, pitch_x, pitch_y, column, row)
        if ink > plain + max(pitch_x, pitch_y):
            faults.append(f"column {column}, row {row}: the number's corner holds {ink} pixels of ink, "
                          f"a square without a ring {plain}")
    return faults


def squares_of(text):
    """Squares given as column:row pairs separated by commas."""
    return [tuple(int(n) for n in pair.split(":")) for pair in text.split(",") if pair]


def main():
    options = sys.argv[4:]
    numbers_fit = "--numbers-fit" in options
    circles = squares_of(options[options.index("--circles") + 1]) if "--circles" in options[:-1] else []
    if len(sys.argv) < 4 or len(options) != int(numbers_fit) + (2 if circles else 0):
        print(__doc__.strip().splitlines()[0], file=sys.stderr)
        return 2
    path, columns, count_rows = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    try:
        width, height, rows = grey_picture(path)
    except (subprocess.SubprocessError, OSError, ValueError, IndexError) as error:
        print(f"FAIL {path}: unreadable ({error})")
        return 1
    box = grid_box(width, height, rows)
    left, right, top, bottom = box
    if right - left < 2 * columns or bottom - top < 2 * count_rows:
        print(f"FAIL {path}: no grid outline found (box {left},{top} to {right},{bottom})")
        return 1
    missing = missing_edges(rows, box, columns, count_rows)
    if missing:
        print(f"FAIL {path}: {len(missing)} of {2 * columns * count_rows - columns - count_rows} interior "
              f"edges have no line, first {missing[0]} (grid {right - left}x{bottom - top} at {left},{top})")
        return 1
    crowded = crowded_squares(rows, box, columns, count_rows) if numbers_fit else []
    if crowded:
        print(f"FAIL {path}: the number of {len(crowded)} squares runs across the square, first {crowded[0]}")
        return 1
    faults = faulty_circles(rows, box, columns, count_rows, circles)
    if faults:
        print(f"FAIL {path}: {len(faults)} faults in the circled squares, first {faults[0]}")
        return 1
    print(f"ok {path}: every interior line of the {columns} x {count_rows} grid "
          f"({right - left}x{bottom - top} pixels) is drawn{', the numbers fit' if numbers_fit else ''}"
          f"{', the circles are thin' if circles else ''}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
