"""bbsview --dump read back for the end-to-end tests: the cells of the picture it shows."""


def parse_dump(text):
    """{(row, column): (character, attribute)} and the row count of a dump."""
    lines = text.splitlines()
    rows = lines[1:lines.index("attributes:")]
    grid_start = len(rows) + 2
    grid = lines[grid_start:grid_start + len(rows)]
    legend = {}
    for line in lines[grid_start + len(rows):]:
        symbol, rest = line.strip().split(" = ", 1)
        legend[symbol] = int(rest.split()[0], 16)
    cells = {}
    for r, (row, attributes) in enumerate(zip(rows, grid), start=1):
        text_part = row[row.index("|") + 1:-1]
        symbols = attributes.split(" ", 1)[1]
        for c in range(80):
            cells[(r, c + 1)] = (text_part[c], legend[symbols[c]])
    return cells, len(rows)
