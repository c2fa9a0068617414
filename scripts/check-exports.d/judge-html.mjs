// node judge-html.mjs FILE ROWS COLUMNS [CLUES]
// Parses an exported web page with an HTML5 parser and prints what it finds: the grid table's
// rows and cells, the clue list items (checked against the lines of CLUES when given) and the
// picture's source. Exits 1 with a reason when the page is not as expected.
import { readFileSync } from "node:fs";
import { parse } from "parse5";

const [file, rows, columns, cluesFile] = process.argv.slice(2);
const html = readFileSync(file, "latin1");
const document = parse(html);

function* walk(node) {
  yield node;
  for (const child of node.childNodes ?? []) yield* walk(child);
  if (node.content) yield* walk(node.content);
}
const attribute = (node, name) => node.attrs?.find((a) => a.name === name)?.value;
const text = (node) => [...walk(node)].filter((n) => n.nodeName === "#text").map((n) => n.value).join("");
const children = (node, name) => (node.childNodes ?? []).filter((n) => n.nodeName === name);
const fail = (reason) => {
  console.log(`FAIL ${reason}`);
  process.exit(1);
};

const nodes = [...walk(document)];
const table = nodes.find((n) => n.nodeName === "table" && attribute(n, "class") === "LorivaneGridTable");
const image = nodes.find((n) => n.nodeName === "img");
if (table) {
  const body = children(table, "tbody")[0] ?? table;
  const tableRows = children(body, "tr");
  if (tableRows.length !== Number(rows)) fail(`grid table has ${tableRows.length} rows, not ${rows}`);
  tableRows.forEach((row, i) => {
    const cells = children(row, "td").length;
    if (cells !== Number(columns)) fail(`grid row ${i + 1} has ${cells} cells, not ${columns}`);
  });
} else if (image) {
  console.log(`img ${attribute(image, "src")}`);
} else {
  fail("neither a grid table nor a picture");
}
if (cluesFile) {
  const items = nodes.filter((n) => n.nodeName === "li").map((n) => text(n).trim());
  const clues = readFileSync(cluesFile, "latin1").split(/\r\n/).filter((line) => line.length > 0);
  if (items.length !== clues.length) fail(`${items.length} clues listed, ${clues.length} expected`);
  clues.forEach((clue, i) => {
    if (!items[i].startsWith(clue)) fail(`clue ${i + 1} reads "${items[i]}", not "${clue}"`);
  });
}
console.log(`ok ${table ? `table ${rows} x ${columns}` : "picture"}${cluesFile ? ", every clue listed" : ""}`);
