// The game's cases for every engine (cases.mjs), in Firefox ESR.
import { engineCases } from "./cases.mjs";

engineCases("firefox");
