// Reads an ipuz file with a third-party parser and prints what it found, one fact a line, for the
// C++ test to compare with the document: size, blocks and holes, circles, solution, clue lists.
// That parser knows only "#" as a block; a file with another "block" value is read with that value
// applied to the squares the parser left as ordinary ones holding it.
import { parseIpuz } from '@xwordly/xword-parser';
import { readFileSync } from 'node:fs';

const puzzle = parseIpuz(readFileSync(process.argv[2], 'utf8'));
const { width, height } = puzzle.dimensions;
const block = puzzle.block ?? '#';
const empty = String(puzzle.empty ?? '0');

const isBlock = (cell) => cell.type === 'block' || (cell.type === 'normal' && cell.value === block && cell.number === undefined);
const lines = [`size ${width} ${height}`];
for (let y = 0; y < height; y++) {
  const row = puzzle.puzzle[y].map((cell) => (cell.type === 'null' ? '_' : isBlock(cell) ? '#' : '.'));
  lines.push(`blocks ${row.join('')}`);
}
const circles = [];
puzzle.puzzle.forEach((row, y) => row.forEach((cell, x) => {
  if (cell.style?.shapebg === 'circle') circles.push(`${x},${y}`);
}));
lines.push(`circles ${circles.join(' ')}`);
for (let y = 0; y < height; y++) {
  const row = (puzzle.solution?.[y] ?? []).map((value, x) => {
    if (value === null) return null;
    if (isBlock(puzzle.puzzle[y][x])) return '#block';
    const letters = typeof value === 'object' ? value.value : String(value);
    return letters === empty ? '' : letters;
  });
  lines.push(`solution ${JSON.stringify(row)}`);
}
for (const direction of ['Across', 'Down']) {
  for (const clue of puzzle.clues?.[direction] ?? []) lines.push(`${direction} ${clue.number} ${clue.text}`);
}
process.stdout.write(lines.join('\n') + '\n');
